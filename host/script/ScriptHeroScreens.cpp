// The hero screens as the hero commands reach them: opened from the map's
// buildings and the HUD, closed by their own close buttons.
#include <algorithm>
#include <string>

#include "engine/gui/TableView.h"
#include "fort/building/Building.h"
#include "fort/card/CardMgr.h"
#include "fort/card/HeroPool.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "host/script/NotifyWaiter.h"
#include "host/script/ScriptHeroes.h"
#include "host/script/ScriptScreenKit.h"
#include "screens/hero/HeroListUI.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/ViewCard.h"
#include "screens/hero/ViewHeroList.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"

namespace host::script::heroes_script {

namespace {

using fort::CardMgr;
using fort::PlayerScene;
using main_ui::ContextButton;

constexpr int kFramesPerSecond = 60;
constexpr int kHeroTowerKind = 307;
constexpr int kWorking = 2;

// A building of the kind on the map, a working one first; null when none.
fort::Building* buildingOfKind(int kind) {
    fort::Building* found = nullptr;
    for (const engine::RefPtr<fort::Building>& building : PlayerScene::getSingleton().getBuildings()) {
        // The id divided by 100 gives the kind: for kind 307 the ids 30700 to 30799 match.
        // Buildings without a record are passed over because the state is read from it below.
        if (building->buildingId / 100 != kind || !building->record) {
            continue;
        }
        // The first match stands in until a working one turns up; nothing replaces a working one.
        if (!found || (building->record->state == kWorking && found->record->state != kWorking)) {
            found = building.get();
        }
    }
    return found;
}

// A tap on the building, then on its button in the HUD's context bar.
bool pressContextButton(int kind, ContextButton which, std::string& why) {
    GameWorld* const world = host();
    fort::Building* const building = buildingOfKind(kind);
    if (!world || !world->mainUI) {
        why = "the home HUD is not shown";
        return false;
    }
    if (!building) {
        why = "the base has no building of kind " + std::to_string(kind);
        return false;
    }
    PlayerScene& scene = PlayerScene::getSingleton();
    // The selection is cleared before and after, so the context bar belongs to this building while
    // the button is looked up, and no selection is left behind on the map.
    scene.unselectCurBuilding();
    scene.selectBuilding(building);
    UIButton* const button = world->mainUI->contextButton(which);
    const bool shown = button && button->isVisible();
    if (shown) {
        // The press runs at once, with no frame in between, so callers can look for the opened
        // window as soon as this function returns.
        button->activate();
    } else {
        why = "the building's context bar has no such button";
    }
    scene.unselectCurBuilding();
    return shown;
}

// The table scrolled so that the row's cell is in sight; the cell, or null.
engine::TableViewCell* scrollTo(engine::TableView& table, std::size_t row) {
    // The offset is the cell's x negated: a cell at x 300 gives -300. Scrolling comes before the
    // lookup, and the lookup can still give null, which callers have to check.
    table.setContentOffset(engine::Vec2(-table.cellOrigin(row).x, 0));
    return table.cellAtIndex(row);
}

}  // namespace

GameWorld* host() {
    return PlayerScene::getSingleton().gameWorld.get();
}

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

bool openHeroWindow(std::string& why) {
    GameWorld* const world = host();
    if (world && world->heroUI2) {
        return true;
    }
    if (!pressContextButton(fort::hero_pool::kHallKind, ContextButton::Hero, why)) {
        return false;
    }
    // world needs no null check here, since pressContextButton has already failed if there was
    // none.
    if (!world->heroUI2) {
        why = screens::notOpened("the hero window");
        return false;
    }
    return true;
}

// Works like openHeroWindow: a window that is already open counts as success and is left as it
// stands, otherwise the hero tower's button has to bring it up.
bool openAppointment(std::string& why) {
    GameWorld* const world = host();
    if (world && world->heroListUI) {
        return true;
    }
    if (!pressContextButton(kHeroTowerKind, ContextButton::Appointment, why)) {
        return false;
    }
    if (!world->heroListUI) {
        why = screens::notOpened("the appointment window");
        return false;
    }
    return true;
}

// Closes the appointment window if it is open, then makes sure the hero window is. m_opened is set
// before the opening, because afterwards a window that was there already could not be told from
// one opened here. When the opening fails, why holds the reason.
OpenedHeroWindow::OpenedHeroWindow(ScriptContext& context) : m_context(context) {
    GameWorld* const world = host();
    if (world && world->heroListUI) {
        world->heroListUI->menuCloseCallback(nullptr);
    }
    m_opened = !(world && world->heroUI2);
    m_ok = openHeroWindow(why);
}

// Runs on every way out of a command, so early returns need no closing of their own. The window is
// looked up afresh because it may have gone while frames ran, and one that was open beforehand
// stays open.
OpenedHeroWindow::~OpenedHeroWindow() {
    GameWorld* const world = host();
    if (m_opened && world && world->heroUI2) {
        world->heroUI2->menuCloseCallback(nullptr);
        m_context.runFrames(1);
    }
}

HeroUI2* OpenedHeroWindow::get() const {
    GameWorld* const world = host();
    return world ? world->heroUI2.get() : nullptr;
}

bool OpenedHeroWindow::select(int bagId) {
    GameWorld* const world = host();
    ViewCard* const strip = world ? world->viewCard.get() : nullptr;
    engine::TableView* const table = strip ? strip->tableView.get() : nullptr;
    if (!table) {
        why = "the hero window has no card strip";
        return false;
    }
    // The refresh comes first so that the row is looked up in an up-to-date list.
    strip->refresh();
    const std::size_t row = strip->rowOf(bagId);
    // A row at or past the end of the list means the strip does not hold the card.
    if (row >= strip->rowBagIds.size()) {
        why = "no hero card with bag id " + std::to_string(bagId);
        return false;
    }
    engine::TableViewCell* const cell = scrollTo(*table, row);
    if (!cell) {
        why = "the strip did not build the card's cell";
        return false;
    }
    // The cell goes to the strip's own touch handler, as a tap would bring it there. Success is
    // judged by the window's selected card, so after true get() is known not to be null.
    strip->cellTouched(*table, *cell);
    return get() && get()->selectedBagId == bagId;
}

// The mirror of OpenedHeroWindow: the hero window is closed first, and m_opened again remembers
// whether the appointment window has to be closed at the end.
OpenedAppointment::OpenedAppointment(ScriptContext& context) : m_context(context) {
    GameWorld* const world = host();
    if (world && world->heroUI2) {
        world->heroUI2->menuCloseCallback(nullptr);
    }
    m_opened = !(world && world->heroListUI);
    m_ok = openAppointment(why);
}

OpenedAppointment::~OpenedAppointment() {
    GameWorld* const world = host();
    if (m_opened && world && world->heroListUI) {
        world->heroListUI->menuCloseCallback(nullptr);
        m_context.runFrames(1);
    }
}

HeroListUI* OpenedAppointment::get() const {
    GameWorld* const world = host();
    return world ? world->heroListUI.get() : nullptr;
}

UIButton* shopButtonOf(ViewHeroList& shop, int cardId) {
    engine::TableView* const table = shop.tableView.get();
    for (std::size_t row = 0; table && row < shop.cardIds.size(); ++row) {
        // One row number serves both cardIds and buyButtons. The row is scrolled into sight before
        // its button is read; a row that yields no cell is passed over.
        if (shop.cardIds[row] == cardId && scrollTo(*table, row)) {
            return shop.buyButtons[row].get();
        }
    }
    return nullptr;
}

// The highest bag id counts as the newest: with copies 4 and 9 of one card, 9 is returned. The
// pointer leads into the bag itself, so use it before the bag can change.
const fort::BagItemInfo* newestCard(int cardId) {
    const fort::BagItemInfo* newest = nullptr;
    for (const fort::BagItemInfo& card : CardMgr::getSingleton().m_bag) {
        if (card.cardid == cardId && (!newest || card.bagid > newest->bagid)) {
            newest = &card;
        }
    }
    return newest;
}

// Gives 0 for an empty bag.
int highestBagId() {
    int highest = 0;
    for (const fort::BagItemInfo& card : CardMgr::getSingleton().m_bag) {
        highest = std::max(highest, card.bagid);
    }
    return highest;
}

// Searches depth first: everything under one child is looked through before the next child, and a
// child that is itself a button wins over the buttons inside it.
UIButton* firstButtonIn(engine::Node& node) {
    for (engine::Node* const child : node.children()) {
        if (auto* const button = dynamic_cast<UIButton*>(child)) {
            return button;
        }
        if (UIButton* const inner = firstButtonIn(*child)) {
            return inner;
        }
    }
    return nullptr;
}

// Slots are counted from 1 in the text and from 0 in CardMgr, and bag id 0 marks an empty slot.
// Card 12 in the first slot and none in the second gives " 1:12 2:-", with a leading space so that
// it can follow a title directly.
std::string slotsLine() {
    std::string line;
    for (int slot = 0; slot < CardMgr::kHeroSlots; ++slot) {
        const int bagId = CardMgr::getSingleton().getBagID(slot);
        line += " " + std::to_string(slot + 1) + ":" + (bagId == 0 ? "-" : std::to_string(bagId));
    }
    return line;
}

// Runs one frame at a time so that it stops as soon as the notice is seen; 15 seconds is at most
// 900 frames. A notice seen before the call returns true without running a frame. False means
// either that time ran out or that the game ended, and context.ended tells the two apart.
bool waitFor(ScriptContext& context, const NotifyWaiter& waiter, int seconds) {
    for (int frame = 0; frame < seconds * kFramesPerSecond && !waiter.seen(); ++frame) {
        if (!context.runFrames(1)) {
            return false;
        }
    }
    return waiter.seen();
}

}  // namespace host::script::heroes_script
