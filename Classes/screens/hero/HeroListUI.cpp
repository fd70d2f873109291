// The appointment window. Positions are relative to the window's origin,
// where a 960 x 640 panel is centred.

#include "screens/hero/HeroListUI.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/HeroSlots.h"
#include "screens/hero/ViewCeFeng.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

namespace steps = fort::guide_steps::heroes;

using hero_screens::addText;
using hero_screens::at;
using hero_screens::cards;
using hero_screens::frameOf;
using hero_screens::setFrame;
using hero_screens::setShown;
using lumen::MapFont2;

// Distance between the left edges of neighbouring slots: slot 0 starts at x 0 and slot 6 at 780,
// which keeps all seven columns inside the 960 wide panel.
constexpr float kSlotStep = 130;
constexpr float kTowerScale = 0.7f;

}  // namespace

HeroListUI* HeroListUI::create() {
    return engine::createInitialized<HeroListUI>();
}

// The listener manager was given this object's address in init, so the entry has to go before the
// object does.
HeroListUI::~HeroListUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

// The order matters: addLayout creates the widgets that refreshCF then fills, so a refresh placed
// earlier would find only null slots and leave the towers without their enabled state.
bool HeroListUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    addLayout();
    setPosition(hero_screens::centredOrigin(kPanelWidth, kPanelHeight));
    refreshCF();
    setMe_ModalForm();
    return true;
}

void HeroListUI::addLayout() {
    at(addThreeImage2(frameOf("ui_main_back_big"), 960, engine::Rect(34, 0, 1, 640), 0), 0, 0);
    at(addThreeImage2(frameOf("ui_hero_back3"), 940, engine::Rect(2, 0, 1, 63), 0), 10, 556);
    at(addImage(frameOf("ui_hero_btn_cf_l"), 1), 40, kPanelHeight - 74);
    // The backgrounds and the hint share one parent node at depth 0, below the towers (1), the
    // portraits (2) and the buttons (3) that are added to the form itself.
    if (engine::Node* const sheet = engine::Node::create()) {
        addChild(sheet, 0);
        at(addThreeImage2(sheet, frameOf("ui_hero_back7"), 928, engine::Rect(18, 0, 4, 400), 0), 16, 150);
        at(addThreeImage2(sheet, frameOf("ui_hero_cf_back2"), 928, engine::Rect(18, 0, 4, 300), 1), 16, 230);
        at(addThreeImage2(sheet, frameOf("ui_hero_back6"), 928, engine::Rect(8, 0, 4, 24), 1), 16, 526);
        if (UIImgBMFont* const hint = at(addImgBMFont(sheet, "", 22, 800, MapFont2::kAlignCenter, 2), 80, 170)) {
            hint->setString("↓↓拖动下面的武将到册封栏，即可将该武将派上战场↓↓");
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        addSlot(i);
    }
    autoButton = at(addButton(frameOf("ui_hero_btn_zdcf"), this, &HeroListUI::pressZDCF, 3), 560, 566);
    dismissButton = at(addButton(frameOf("ui_hero_btn_qbbm"), this, &HeroListUI::pressQBBM, 3), 370, 566);
    at(addButton(frameOf("ui_btn_close"), this, &HeroListUI::menuCloseCallback, 3), 885, 570);
}

// Builds one column of widgets at a multiple of the slot step. The card widgets get placeholder
// pictures and texts and stay hidden until refreshCF finds a card for the slot.
void HeroListUI::addSlot(int index) {
    // The drop callback takes no argument, so it cannot say which tower was hit. Each tower
    // therefore gets its own member function from this table, and entry i must call addCard(i +
    // 1).
    void (HeroListUI::*const drops[kSlots])() = {&HeroListUI::addCard1, &HeroListUI::addCard2, &HeroListUI::addCard3,
                                                 &HeroListUI::addCard4, &HeroListUI::addCard5, &HeroListUI::addCard6,
                                                 &HeroListUI::addCard7};
    Slot& slot = slots[static_cast<std::size_t>(index)];
    const float x = kSlotStep * static_cast<float>(index);
    // The press callback is left empty: a tower reacts to a card being dropped on it, through
    // setDataFunc below, and not to a press.
    slot.tower = at(addButton(frameOf("ui_hero_tower"), UIButton::Callback(), 1), x + 10, 300);
    if (slot.tower) {
        slot.tower->setScale(kTowerScale);
        slot.tower->dropTarget = true;
        slot.tower->setDataFunc(this, drops[index]);
    }
    // The portrait stands on its tower.
    slot.portrait = at(addImage(frameOf("shero001"), 2), x + 13, 360);
    slot.qualityIcon = at(addImage(frameOf("hero_icon0"), 2), x + 30, 500);
    slot.level = addText(*this, nullptr, "10", 22, 100, MapFont2::kAlignCenter, x + 3, 510);
    slot.name = addText(*this, nullptr, "名字", 22, 150, MapFont2::kAlignLeft, x + 72, 510);
    for (engine::Node* const widget :
         {static_cast<engine::Node*>(slot.portrait), static_cast<engine::Node*>(slot.qualityIcon),
          static_cast<engine::Node*>(slot.level), static_cast<engine::Node*>(slot.name)}) {
        setShown(widget, false);
    }
}

// Redraws from a board read afresh from hero_slots, not from one kept in the window, so it can be
// called after any change to the slots. Texts and pictures are rewritten only for filled slots; an
// empty slot just hides its widgets.
void HeroListUI::refreshCF() {
    const hero_list_rules::SlotBoard board = hero_slots::boardNow();
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots[static_cast<std::size_t>(i)];
        const int cardId = board.cardIds[static_cast<std::size_t>(i)];
        const bool filled = cardId != 0;
        if (filled) {
            const fort::CardInfo* const row = cards().getNode(cardId);
            setFrame(slot.portrait, hero_look::towerPortrait(row));
            // Colour and level are asked for by slot index, while the portrait and the name come
            // from the catalogue row of the card id.
            setFrame(slot.qualityIcon, hero_look::towerIconFrame(cards().getSoldierColor(i)));
            if (slot.name) {
                slot.name->setString(hero_look::nameOf(row));
            }
            if (slot.level) {
                // Levels are stored from 0 and shown from 1, so a stored 9 reads as 10.
                slot.level->setString(lumen::formatText("%d", cards().getSoldierLevel(i) + 1));
            }
        }
        for (engine::Node* const widget :
             {static_cast<engine::Node*>(slot.portrait), static_cast<engine::Node*>(slot.qualityIcon),
              static_cast<engine::Node*>(slot.level), static_cast<engine::Node*>(slot.name)}) {
            setShown(widget, filled);
        }
        if (slot.tower) {
            // This is separate from whether the slot is filled: a slot whose tower is not working
            // keeps showing its card but has its tower disabled.
            slot.tower->setEnabled(board.usable[static_cast<std::size_t>(i)]);
        }
    }
}

// Handles a drop in three steps: the dropped bag id is read from the tower, turned into a card id,
// and handed with the current board to dropOnTower, whose requests are then sent. The tower number
// is checked first because it becomes an array index.
void HeroListUI::addCard(int tower) {
    if (tower < 1 || tower > kSlots || !slots[static_cast<std::size_t>(tower - 1)].tower) {
        return;
    }
    const int bagId = slots[static_cast<std::size_t>(tower - 1)].tower->getData();
    const int cardId = cards().getHeroIdByBagId(bagId);
    // The card can leave the bag between the start of the drag and the drop. Its bag id then finds
    // no card id, and no request is sent.
    if (cardId == 0) {
        engine::logInfo("appointment: card %d has left the bag", bagId);
        return;
    }
    // This board is a working copy that the rules change while they decide. It is dropped
    // afterwards, and refreshCF reads a new one.
    hero_list_rules::SlotBoard board = hero_slots::boardNow();
    hero_slots::send(hero_list_rules::dropOnTower(board, tower, bagId, cardId));
    refreshCF();
}

// The dismissals and the appointments travel in one list, dismissals first. The strip is refreshed
// along with the towers, because the button can change the station of many cards at once.
void HeroListUI::pressZDCF(engine::Ref*) {
    hero_list_rules::SlotBoard board = hero_slots::boardNow();
    hero_slots::send(hero_list_rules::autoAppoint(board, hero_slots::heroCardsNow()));
    refreshCF();
    refreshStrip();
    hero_screens::advanceTutorial({{steps::kSlotsAuto, steps::kSlotsClose}});
}

void HeroListUI::pressQBBM(engine::Ref*) {
    hero_list_rules::SlotBoard board = hero_slots::boardNow();
    hero_slots::send(hero_list_rules::dismissAll(board));
    refreshCF();
    refreshStrip();
}

// The strip belongs to the host and not to this window, so it is looked up on each call and left
// alone when there is no host or no strip.
void HeroListUI::refreshStrip() const {
    GameWorld* const world = hero_screens::host();
    if (world && world->viewCeFeng) {
        world->viewCeFeng->refresh();
    }
}

bool HeroListUI::onNotify(int id) {
    if (id == fort::NotifyId::CardBagArrived) {
        refreshCF();
        refreshStrip();
    }
    return true;
}

// Closing comes last, so nothing here touches the window after the host has been told to hide it.
void HeroListUI::menuCloseCallback(engine::Ref*) {
    hero_screens::advanceTutorial({{steps::kSlotsClose, steps::kLevelText}});
    close();
}

// The window does not remove itself; it asks the current GameWorld to hide it.
void HeroListUI::close() {
    GameWorld::onCurrent(&GameWorld::hideHeroListUI);
}

void HeroListUI::showFX(engine::Vec2 target) {
    dialog_slide::slideIn(*this, engine::Vec2(target.x, -hero_screens::windowSize().height), target);
}

void HeroListUI::closeFX() {
    hero_screens::slideOutAfterPause(*this, engine::Vec2(position().x, -hero_screens::windowSize().height),
                                     [this] { close(); });
}
