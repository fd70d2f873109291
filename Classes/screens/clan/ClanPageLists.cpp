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
    if (!DialogList::init()) {
        return false;
    }
    rows.assign(kRows, 0);
    engine::TableView* const table =
        clan_screens::addListTable(*this, *this, *this, engine::Size(width, height), engine::ScrollView::Direction::Vertical);
    if (!table) {
        return false;
    }
    tableView = table;
    table->reloadData();
    const engine::Size window = clan_screens::windowSize();
    const engine::Vec2 place(static_cast<float>(static_cast<int>(window.width - width) / 2),
                             static_cast<float>(static_cast<int>(window.height - height) / 2) + m_dy);
    table->setPosition(place);
    return true;
}

std::size_t ClanPageList::cellCount(engine::TableView&) {
    return rows.size();
}

engine::Size ClanPageList::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::TableViewCell* ClanPageList::cellAt(engine::TableView& table, std::size_t) {
    const clan_screens::ListCell made = clan_screens::listCell(table, FormId::ClanUI, engine::Vec2(0, 0));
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

void ClanPageList::showFX(engine::Vec2 target) {
    if (engine::TableView* const table = tableView.get()) {
        clan_screens::listSlideIn(*table, 140 - clan_screens::windowSize().width, target, false);
    }
}

void ClanPageList::closeFX() {
    if (engine::TableView* const table = tableView.get()) {
        clan_screens::listSlideOut(*table, 140 - clan_screens::windowSize().width, false);
    }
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
