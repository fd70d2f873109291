/*
 * Provides the pages of the older clan window, which share ClanPageList's table, cells and slides.
 * The rows carry fixed sample texts, not clan data, so every cell looks the same. Only
 * ViewJoinClan reacts to a touch here: after a short delay it has ClanUI switch to its info page.
 */
#include "screens/clan/ClanPageLists.h"

#include "engine/base/Create.h"
#include "engine/gui/TableViewCell.h"
#include "screens/clan/ClanScreens.h"
#include "screens/clan/ClanUI.h"
#include "shell/GameWorld.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIThreeImage2.h"

namespace {

using clan_screens::at;
using clan_screens::atlasText;
using clan_screens::frameOf;
using clan_screens::kLeft;

constexpr const char* kCloseTimer = "open the clan";

}  // namespace

bool ClanPageList::init(float width, float height) {
    // The order matters: the base is initialised first, then the table is made, and load follows
    // only when both succeeded.
    if (!DialogList::init() ||
        !makeTable(engine::Size(width, height), engine::ScrollView::Direction::Vertical, false, 0, m_dy)) {
        return false;
    }
    // There are no ids to show, so zeros stand in for them. Their number alone matters, as
    // cellCount returns the size of this vector.
    load(std::vector<int>(kRows, 0));
    return true;
}

// The row index is left unnamed because the content does not depend on it.
engine::TableViewCell* ClanPageList::cellAt(engine::TableView& table, std::size_t) {
    const clan_screens::ListCell made = cellFor(table, FormId::ClanUI, false);
    if (made.form) {
        addRow(*made.form);
    }
    return made.cell;
}

void ClanPageList::addRow(UIForm& form) {
    clan_screens::stretched(form, nullptr, "ui_clan_img_back3", 900, 0, 2);
    atlasText(form, nullptr, "名字名字名字", 22, 300, kLeft, 20, 40);
    atlasText(form, nullptr, clanJoinTypeNames[0], 16, 300, kLeft, 20, 14);
    atlasText(form, nullptr, "点击查看详细信息", 16, 300, kLeft, 360, 28);
    atlasText(form, nullptr, "人数", 16, 300, kLeft, 600, 40);
    atlasText(form, nullptr, "10/20", 16, 100, clan_screens::kCentre, 570, 14);
    at(form.addImage(frameOf("ui_clan_img_back4"), 0), 740, 15);
    if (UIImage* const cup = at(form.addImage(frameOf("ui_cup"), 0), 745, 17)) {
        cup->setScale(0.6f);
    }
    atlasText(form, nullptr, "9999", 22, 100, clan_screens::kRight, 760, 26);
}

// Starts left of the resting place: with a window 960 wide the slide begins at x = 140 - 960 =
// -820. closeFX leaves to the same x.
void ClanPageList::showFX(engine::Vec2 target) {
    slideIn(140 - clan_screens::windowSize().width, target, false);
}

void ClanPageList::closeFX() {
    slideOut(140 - clan_screens::windowSize().width, false);
}

ViewJoinClan* ViewJoinClan::create(float width, float height) {
    return engine::createInitialized<ViewJoinClan>(width, height);
}

void ViewJoinClan::cellTouched(engine::TableView&, engine::TableViewCell&) {
    // The list and the window may both be gone when the time comes.
    scheduleOnce(
        kCloseTimer,
        [list = engine::WeakPtr<ViewJoinClan>(this)](float elapsed) {
            if (ViewJoinClan* const live = list.get()) {
                live->close(elapsed);
            }
        },
        0.1f);
}

// Closes nothing itself: it switches the clan window to its info page, and does nothing when that
// window is no longer there.
void ViewJoinClan::close(float) {
    GameWorld* const world = clan_screens::host();
    if (world && world->clanUI) {
        world->clanUI->refreshType(ClanUI::kInfo);
    }
}

ViewSearchClan* ViewSearchClan::create(float width, float height) {
    return engine::createInitialized<ViewSearchClan>(width, height);
}

ViewClanInfo* ViewClanInfo::create(float width, float height) {
    return engine::createInitialized<ViewClanInfo>(width, height);
}
