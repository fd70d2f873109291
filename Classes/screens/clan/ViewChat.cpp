/*
 * Shows the lines of ClanMgr's m_chat as table rows, row i for line i, and opens the troop-support
 * panel from the rows that ask for troops. Rows are tied to lines by position alone, not by id as
 * in the rankings: cellAt reads whatever line stands at the row's index when the cell is built.
 * Nothing here watches the chat, so the row count follows it only through refresh.
 */
#include "screens/clan/ViewChat.h"

#include "engine/base/Create.h"
#include "fort/clan/ClanMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/ChatRules.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIThreeImage2.h"

namespace {

using clan_screens::at;
using clan_screens::atlasText;
using clan_screens::frameOf;

const std::vector<fort::ChatInfo>& lines() {
    return fort::ClanMgr::getSingleton().m_chat;
}

}  // namespace

ViewChat* ViewChat::create(float width, float height) {
    return engine::createInitialized<ViewChat>(width, height);
}

bool ViewChat::init(float width, float height) {
    if (!DialogList::init() ||
        !makeTable(engine::Size(width, height), engine::ScrollView::Direction::Vertical, false, 0, 20)) {
        return false;
    }
    // Needs the table made above; going through refresh makes the first load end at the newest
    // line too.
    refresh();
    return true;
}

engine::TableViewCell* ViewChat::cellAt(engine::TableView& table, std::size_t index) {
    const clan_screens::ListCell made = cellFor(table, FormId::ChatUI, false);
    // The chat may have been emptied for a new ask since the list loaded.
    if (made.form && index < lines().size()) {
        addRow(*made.form, lines()[index], index);
    }
    return made.cell;
}

void ViewChat::addRow(UIForm& form, const fort::ChatInfo& line, std::size_t row) {
    if (UIThreeImage2* const back = clan_screens::stretched(form, nullptr, "ui_chat_img_back2", 890, 5, 2)) {
        back->setAnchorPoint(engine::Vec2(0, 0));
    }
    at(form.addImage(frameOf("ui_main_img_exp"), 0), 20, 17);
    atlasText(form, nullptr, lumen::formatText("%d", line.userlevel), 24, 100, clan_screens::kCentre, -2, 33);
    atlasText(form, nullptr, clan_screens::written(line.uname), 26, 300, clan_screens::kLeft, 100, 50);
    atlasText(form, nullptr, clan_screens::written(line.chat), 22, 300, clan_screens::kLeft, 100, 14);
    // An ordinary line ends here, so no button is made or kept for its row.
    if (line.chattype != fort::ChatInfo::kTroopRequest) {
        return;
    }
    keepButton(row, at(form.addButton(frameOf("ui_chat_btn_sbzy"), this, &ViewChat::addSoldier, 0), 780, 15));
    atlasText(form, nullptr, chat_rules::kSupportCounter, 20, 100, clan_screens::kRight, 665, 33);
}

void ViewChat::refresh() {
    // The zeros are no ids: only their number matters, so 7 lines give 7 rows and an empty chat
    // gives none.
    load(std::vector<int>(lines().size(), 0));
    // Scrolling comes after the load, so that it applies to the new rows.
    if (engine::TableView* const table = tableView.get()) {
        // The bottom end: line 0, the newest.
        table->setContentOffset(engine::Vec2(0, 0));
    }
}

void ViewChat::addSoldier(engine::Ref*) {
    // Every request row opens the same panel: nothing of the line goes with it.
    if (GameWorld* const world = clan_screens::host()) {
        world->showAssistUI();
    }
}

void ViewChat::showFX(engine::Vec2) {}

void ViewChat::closeFX() {
    slideOut(-clan_screens::windowSize().width, true);
}
