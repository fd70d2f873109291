#include "screens/clan/ViewChat.h"

#include "engine/base/Create.h"
#include "engine/gui/TableViewCell.h"
#include "fort/clan/ClanMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/ChatRules.h"
#include "screens/clan/ClanScreens.h"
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
    if (!DialogList::init()) {
        return false;
    }
    engine::TableView* const table =
        clan_screens::addListTable(*this, *this, *this, engine::Size(width, height), engine::ScrollView::Direction::Vertical);
    if (!table) {
        return false;
    }
    tableView = table;
    load();
    const engine::Size window = clan_screens::windowSize();
    table->setPosition(static_cast<float>(static_cast<int>(window.width - width) / 2),
                       static_cast<float>(static_cast<int>(window.height - height) / 2 + 20));
    return true;
}

void ViewChat::load() {
    rows.assign(lines().size(), 0);
    supportButtons.assign(lines().size(), nullptr);
    if (engine::TableView* const table = tableView.get()) {
        table->reloadData();
        // The bottom end: line 0, the newest.
        table->setContentOffset(engine::Vec2(0, 0));
    }
}

std::size_t ViewChat::cellCount(engine::TableView&) {
    return rows.size();
}

engine::Size ViewChat::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::TableViewCell* ViewChat::cellAt(engine::TableView& table, std::size_t index) {
    const clan_screens::ListCell made = clan_screens::listCell(table, FormId::ChatUI, engine::Vec2(0, 0));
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
    if (line.chattype != fort::ChatInfo::kTroopRequest) {
        return;
    }
    UIButton* const button = at(form.addButton(frameOf("ui_chat_btn_sbzy"), this, &ViewChat::addSoldier, 0), 780, 15);
    if (row < supportButtons.size()) {
        supportButtons[row] = button;
    }
    atlasText(form, nullptr, chat_rules::kSupportCounter, 20, 100, clan_screens::kRight, 665, 33);
}

void ViewChat::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    if (cell.index() < supportButtons.size()) {
        supportButtons[cell.index()] = nullptr;
    }
}

void ViewChat::refresh() {
    load();
}

void ViewChat::addSoldier(engine::Ref*) {
    // Every request row opens the same panel: nothing of the line goes with it.
    if (GameWorld* const world = clan_screens::host()) {
        world->showAssistUI();
    }
}

void ViewChat::showFX(engine::Vec2) {}

void ViewChat::closeFX() {
    if (engine::TableView* const table = tableView.get()) {
        clan_screens::listSlideOut(*table, -clan_screens::windowSize().width, true);
    }
}
