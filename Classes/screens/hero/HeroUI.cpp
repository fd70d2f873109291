// The older hero window. Positions are relative to the window's origin,
// where a 960 x 640 panel is centred.

#include "screens/hero/HeroUI.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/skill/SkillMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/HeroSlots.h"
#include "screens/hero/ViewCard.h"
#include "screens/hero/ViewCeFeng.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using hero_screens::addText;
using hero_screens::at;
using hero_screens::cards;
using hero_screens::frameOf;
using hero_screens::setFrame;
using hero_screens::setShown;
using hero_screens::setText;
using lumen::MapFont2;

constexpr const char* kEmptySlot = "ui_hero_up_btn_add";

// Id 0 stands for no skill and gives null without a lookup. A lookup can come back empty as well,
// so callers test the result and show empty text for null.
const fort::SkillInfo* skillRow(int skillId) {
    return skillId == 0 ? nullptr : fort::SkillMgr::getSingleton().getNode(skillId);
}

// Page backgrounds all go in at layer 0, under the texts, icons and frames that the pages add at
// layer 1 and up.
UIThreeImage2* panel(UIForm& form, engine::Node& page, const char* frame, int width, const engine::Rect& cap, float x,
                     float y) {
    return at(form.addThreeImage2(&page, frameOf(frame), width, cap, 0), x, y);
}

}  // namespace

HeroUI* HeroUI::create() {
    return engine::createInitialized<HeroUI>();
}

// Pairs with addListener in init: without it the listener manager would keep a pointer to a
// destroyed window and notify it.
HeroUI::~HeroUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool HeroUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    // The layout has to exist before selectCard and pressHero, because both work on widgets that
    // are created here. If the player owns no hero card, selectCard is skipped and the sample
    // texts of the layout stay.
    addLayout();
    setPosition(hero_screens::centredOrigin(kPanelWidth, kPanelHeight));
    if (!cards().m_heroCards.empty()) {
        selectCard(0);
    }
    // The handler ignores its sender, so null will do. The call brings the tabs, buttons and
    // strips into line with the hero page, since addLayout creates the widgets of both pages.
    pressHero(nullptr);
    schedule("HeroUI::refresh", [this](float dt) { refresh(dt); }, 1.0f);
    setMe_ModalForm();
    return true;
}

void HeroUI::addLayout() {
    at(addThreeImage2(frameOf("ui_main_back_big"), 960, engine::Rect(34, 0, 1, 640), 0), 0, 0);
    at(addThreeImage2(frameOf("ui_hero_back3"), 940, engine::Rect(2, 0, 1, 63), 0), 10, 556);
    // The lit picture lies at layer 1 directly under the tab's button at layer 2. Hiding the
    // button is what makes its tab look selected, so both must keep the same position.
    at(addImage(frameOf("ui_hero_btn_yx_l"), 1), 40, kPanelHeight - 74);
    heroTab = at(addButton(frameOf("ui_hero_btn_yx"), this, &HeroUI::pressHero, 2), 40, kPanelHeight - 74);
    at(addImage(frameOf("ui_hero_btn_cf_l"), 1), 200, kPanelHeight - 74);
    appointmentTab = at(addButton(frameOf("ui_hero_btn_cf"), this, &HeroUI::pressCefeng, 2), 200, kPanelHeight - 74);
    setShown(heroTab, false);
    addHeroPage();
    addAppointmentPage();
    skillUpButton = at(addButton(frameOf("ui_hero_btn_shengji"), this, &HeroUI::pressHeroUp, 3), 766, 358);
    rerollButton = at(addButton(frameOf("ui_hero_btn_chongzhi"), this, &HeroUI::pressSkillCZ, 3), 766, 168);
    for (int k = 0; k < kSlots; ++k) {
        // The empty callback means that a tap does nothing; a slot reacts to a dropped card
        // through the data function set below. The four slots stand at x 270, 378, 486 and 594.
        UIButton* const slot =
            at(addButton(frameOf(kEmptySlot), UIButton::Callback(), 3), 270 + 108 * static_cast<float>(k), 320);
        if (slot) {
            slot->dropTarget = true;
        }
        // A button that could not be made is stored as null, so each later use of slotButtons has
        // to allow for that.
        slotButtons[static_cast<std::size_t>(k)] = slot;
    }
    // The data function takes no argument and so cannot say which slot was hit. Each slot
    // therefore gets its own member function carrying the number: index 0 calls addCard1, which
    // means slot 1.
    void (HeroUI::*const drops[kSlots])() = {&HeroUI::addCard1, &HeroUI::addCard2, &HeroUI::addCard3,
                                             &HeroUI::addCard4};
    for (std::size_t k = 0; k < kSlots; ++k) {
        if (slotButtons[k]) {
            slotButtons[k]->setDataFunc(this, drops[k]);
        }
    }
    autoButton = at(addButton(frameOf("ui_hero_btn_zdcf"), this, &HeroUI::pressZDCF, 3), 560, 566);
    dismissButton = at(addButton(frameOf("ui_hero_btn_qbbm"), this, &HeroUI::pressQBBM, 3), 370, 566);
    at(addButton(frameOf("ui_btn_close"), this, &HeroUI::menuCloseCallback, 3), 885, 570);
    // Two buttons the window has and never shows.
    setShown(at(addButton(frameOf("ui_hero_btn_jinjie"), this, &HeroUI::pressHeroJJ, 3), 740, 215), false);
    setShown(at(addButton(frameOf("ui_hero_btn_gz"), this, &HeroUI::pressGZ, 3), 740, 140), false);
}

void HeroUI::addHeroPage() {
    engine::Node* const page = engine::Node::create();
    // Without a page its widget fields stay null and the rest of the window is still built.
    if (!page) {
        return;
    }
    addChild(page, 1);
    heroPage = page;
    panel(*this, *page, "ui_hero_back7", 928, engine::Rect(18, 0, 4, 400), 16, 150);
    panel(*this, *page, "ui_hero_back5", 355, engine::Rect(13, 0, 4, 380), 26, 160);
    panel(*this, *page, "ui_hero_back6", 928, engine::Rect(8, 0, 4, 24), 16, 526);
    panel(*this, *page, "ui_hero_back4", 478, engine::Rect(13, 0, 4, 170), 440, 352);
    panel(*this, *page, "ui_hero_back4", 478, engine::Rect(13, 0, 4, 170), 440, 162);
    nameText = addText(*this, page, "英雄名字", 30, 300, MapFont2::kAlignLeft, 450, 490);
    const char* const labels[] = {"生命值:", "攻击力:"};
    // Addresses of the fields, so that the loop can store each value text in its own member. The
    // rows land at y 455 and 420.
    UIImgBMFont** const values[] = {&hpText, &attackText};
    for (int i = 0; i < 2; ++i) {
        const float y = 455.0f - 35.0f * static_cast<float>(i);
        at(addThreeImage2(page, frameOf("ui_hero_numback"), 262, engine::Rect(13, 0, 4, 25), 1), 450, y);
        addText(*this, page, labels[i], 20, 300, MapFont2::kAlignLeft, 460, y + 3);
        *values[i] = addText(*this, page, "100", 20, 260, MapFont2::kAlignRight, 440, y + 3);
    }
    cardFrame = at(addThreeImage2(page, frameOf("ui_card_back3"), 271, engine::Rect(40, 0, 7, 321), 1), 68, 190);
    cardPicture = at(addImage(page, frameOf("ui_card_back3"), 2), 68, 190);
    at(addThreeImage2(page, frameOf("ui_card_topred"), 267, engine::Rect(13, 0, 4, 40), 3), 70, 471);
    cardName = addText(*this, page, "英雄名字", 24, 300, MapFont2::kAlignLeft, 80, 480);
    cardLevel = addText(*this, page, "等级10", 24, 200, MapFont2::kAlignRight, 130, 480);
    skillIcon = at(addImage(page, frameOf("ui_skill_10001"), 1), 455, 265);
    talentIcon = at(addImage(page, frameOf("ui_skill_10001"), 1), 455, 175);
    skillLevel = addText(*this, page, "等级10", 20, 300, MapFont2::kAlignLeft, 550, 375);
    skillName = addText(*this, page, "等级10", 22, 300, MapFont2::kAlignLeft, 550, 320);
    skillInfo = addText(*this, page, "等级10", 18, 300, MapFont2::kAlignLeft, 550, 290);
    talentName = addText(*this, page, "等级10", 22, 300, MapFont2::kAlignLeft, 550, 230);
    talentInfo = addText(*this, page, "等级10", 18, 300, MapFont2::kAlignLeft, 550, 200);
}

void HeroUI::addAppointmentPage() {
    engine::Node* const page = engine::Node::create();
    if (!page) {
        return;
    }
    addChild(page, 1);
    appointmentPage = page;
    panel(*this, *page, "ui_hero_cf_back1", 928, engine::Rect(18, 0, 4, 250), 16, 300);
    panel(*this, *page, "ui_hero_cf_back2", 928, engine::Rect(18, 0, 4, 300), 16, 150);
    panel(*this, *page, "ui_hero_cf_back3", 916, engine::Rect(18, 0, 4, 100), 22, 410);
    at(addImage(page, frameOf("ui_hero_cf_back4"), 1), 280, 470);
    addText(*this, page, "↓↓拖动下面的武将到册封栏，即可将该武将派上战场↓↓", 22, 800, MapFont2::kAlignLeft, 80, 270);
    for (std::size_t k = 0; k < kSlots; ++k) {
        // These pictures stand at the same coordinates as the slot buttons. The buttons are
        // children of the window and not of this page, so refreshCF has to update both sets.
        slotImages[k] = at(addImage(page, frameOf(kEmptySlot), 1), 270 + 108 * static_cast<float>(k), 320);
    }
}

// ----- pages ------------------------------------------------------------------------

void HeroUI::showPage(bool hero) {
    // Pages and tab buttons switch in opposite directions: for the hero page its own tab button is
    // hidden, which uncovers the lit picture beneath it, while the other tab's button comes back.
    setShown(heroPage, hero);
    setShown(appointmentPage, !hero);
    setShown(heroTab, !hero);
    setShown(appointmentTab, hero);
    // These buttons hang on the window itself, so hiding a page does not hide them and each has to
    // be switched here. A new button that belongs to one page needs a line here too.
    setShown(skillUpButton, hero);
    setShown(rerollButton, hero);
    setShown(autoButton, !hero);
    setShown(dismissButton, !hero);
    for (UIButton* const slot : slotButtons) {
        setShown(slot, !hero);
    }
    // The two strips belong to the host and not to this window. With no host the window's own
    // widgets have already been switched, and there is nothing left to do.
    GameWorld* const world = hero_screens::host();
    if (!world) {
        return;
    }
    if (world->viewCard) {
        setShown(world->viewCard.get(), hero);
        // A strip is refreshed when its page comes up and not when it is hidden, so it can be out
        // of date while out of sight.
        if (hero) {
            world->viewCard->refresh();
        }
    }
    if (world->viewCeFeng) {
        setShown(world->viewCeFeng.get(), !hero);
        if (!hero) {
            world->viewCeFeng->refresh();
        }
    }
}

void HeroUI::pressHero(engine::Ref*) {
    showPage(true);
}

void HeroUI::pressCefeng(engine::Ref*) {
    showPage(false);
    // showPage leaves the slot pictures alone, so they are read afresh each time the appointment
    // page opens.
    refreshCF();
}

// ----- the shown card ----------------------------------------------------------------

void HeroUI::selectCard(int index) {
    const std::vector<fort::BagItemInfo>& heroes = cards().m_heroCards;
    // A rejected index leaves the selection and everything on display as they were.
    if (index < 0 || static_cast<std::size_t>(index) >= heroes.size()) {
        engine::logInfo("older hero window: no card at index %d", index);
        return;
    }
    const fort::BagItemInfo& card = heroes[static_cast<std::size_t>(index)];
    // Both are kept because an index can come to mean another card when the list changes. The bag
    // id is what refreshSkillLevel uses to find the same card again.
    selectedIndex = index;
    selectedBagId = card.bagid;
    const fort::CardInfo* const row = cards().getNode(card.cardid);
    setText(nameText, hero_look::nameOf(row));
    setText(cardName, hero_look::nameOf(row));
    const fort::SoldierInfo* const unit =
        fort::PersonMgr::getSingleton().getSoldierInfo(cards().getSoldierIdByBagId(card.bagid));
    // A card without a unit shows 0, so the values of the card shown before it cannot linger.
    setText(hpText, lumen::formatText("%d", unit ? unit->Hitpoints : 0));
    setText(attackText, lumen::formatText("%d", unit ? unit->Damage : 0));
    setText(cardLevel, lumen::formatText("等级%d", fort::shownLevel(card.skilllevel)));
    setText(skillLevel, lumen::formatText("等级%d", fort::shownLevel(card.skilllevel)));
    if (cardFrame) {
        // If the frame cannot be found, the previous one stays, as reload is not called with null.
        if (engine::SpriteFrame* const frame = frameOf(hero_look::cardFrame(card.cardid))) {
            cardFrame->reload(frame);
        }
    }
    setFrame(cardPicture, hero_look::cardPicture(row));
    showSkills(card);
}

void HeroUI::showSkills(const fort::BagItemInfo& card) {
    const fort::CardInfo* const row = cards().getNode(card.cardid);
    // The title comes from the skill in the card's table row, with the level added from the bag
    // card. The description and the icon come from the skill that the card has now, so the two
    // lookups can give different rows.
    const fort::SkillInfo* const base = skillRow(row ? row->skill0 : 0);
    // Names and descriptions are escaped because the map font reads markup in its strings, and
    // table text must appear as written.
    setText(skillName, lumen::formatText("%s 等级%d", base ? MapFont2::escapeMarkup(base->name) : "",
                                         fort::shownLevel(card.skilllevel)));
    const int skillId = cards().getSkillIdByBagId(card.bagid);
    const fort::SkillInfo* const current = skillRow(skillId);
    setText(skillInfo, current ? MapFont2::escapeMarkup(current->info) : "");
    const fort::SkillInfo* const talent = skillRow(card.skill2);
    setText(talentName, talent ? MapFont2::escapeMarkup(talent->name) : "");
    setText(talentInfo, talent ? MapFont2::escapeMarkup(talent->info) : "");
    setFrame(skillIcon, hero_look::skillIcon(skillId));
    if (talentIcon) {
        // A second skill of 0 means that the card has none: the icon disappears and both talent
        // texts above have already become empty.
        talentIcon->setVisible(card.skill2 != 0);
        setFrame(talentIcon, hero_look::skillIcon(card.skill2));
    }
}

void HeroUI::refreshSkillLevel() {
    const std::vector<fort::BagItemInfo>& heroes = cards().m_heroCards;
    // The index is unsigned, so the test comes before the decrement: with three cards the loop
    // visits 2, 1, 0 and stops, and with none it does not start. Going through selectCard also
    // corrects selectedIndex if the card has moved. If the bag id is gone, the display stays
    // unchanged.
    for (std::size_t i = heroes.size(); i-- > 0;) {
        if (heroes[i].bagid == selectedBagId) {
            selectCard(static_cast<int>(i));
            return;
        }
    }
}

// A newly arrived bag may hold other cards at other places, so the selection goes back to the
// first card instead of trusting the old index. That happens only while the host has a card strip.
// A skill change keeps the selection and redraws the same card by its bag id.
bool HeroUI::onNotify(int id) {
    if (id == fort::NotifyId::CardBagArrived) {
        GameWorld* const world = hero_screens::host();
        if (world && world->viewCard) {
            world->viewCard->refresh();
            // With an empty bag the card shown last stays on display.
            if (!cards().m_heroCards.empty()) {
                selectCard(0);
            }
        }
    } else if (id == fort::NotifyId::CardSkillChanged) {
        refreshSkillLevel();
    }
    return true;
}

// ----- the four slots ----------------------------------------------------------------

void HeroUI::refreshCF() {
    const hero_list_rules::SlotBoard board = hero_slots::boardNow();
    // The board is sized by hero_list_rules, while kSlots here is this window's own 4, so the
    // count stops after the fourth entry. For true, true, false, true it gives 3.
    usableSlots = static_cast<int>(std::count(board.usable.begin(), board.usable.begin() + kSlots, true));
    for (std::size_t k = 0; k < kSlots; ++k) {
        const int cardId = board.cardIds[k];
        // Card id 0 marks an empty slot, which gets the plus picture back.
        setFrame(slotImages[k], cardId ? hero_look::iconFrame(cardId) : kEmptySlot);
        if (UIButton* const slot = slotButtons[k]) {
            engine::SpriteFrame* const picture = cardId ? hero_screens::cardIcon(cardId) : frameOf(kEmptySlot);
            if (picture) {
                slot->reload(picture);
            }
            // The state follows the hero towers and not the slot's content, so a slot can show a
            // card and still be disabled.
            slot->setEnabled(board.usable[k]);
        }
    }
}

void HeroUI::addCard(int slot) {
    // Slots are numbered from 1 and the array from 0, so slot 3 uses entry 2. The range is tested
    // first because the null test already reads the array.
    if (slot < 1 || slot > kSlots || !slotButtons[static_cast<std::size_t>(slot - 1)]) {
        return;
    }
    // The button's data holds the bag id of the card dropped on it, so this method makes sense
    // only as the answer to a drop.
    const int bagId = slotButtons[static_cast<std::size_t>(slot - 1)]->getData();
    const int cardId = cards().getHeroIdByBagId(bagId);
    // The bag can change while a card is being dragged. A bag id that no longer leads to a card
    // ends here, before any request is sent.
    if (cardId == 0) {
        engine::logInfo("older hero window: card %d has left the bag", bagId);
        return;
    }
    hero_list_rules::SlotBoard board = hero_slots::boardNow();
    hero_slots::send(hero_list_rules::dropOnTower(board, slot, bagId, cardId, kSlots));
    // The slots can be redrawn without waiting for a server answer, because sending has already
    // changed them locally.
    refreshCF();
}

void HeroUI::pressZDCF(engine::Ref*) {
    hero_list_rules::SlotBoard board = hero_slots::boardNow();
    // The rule gets the hero cards in their list order, along with the number of slots that this
    // window handles.
    hero_slots::send(hero_list_rules::autoAppoint(board, hero_slots::heroCardsNow(), kSlots));
    refreshCF();
    GameWorld* const world = hero_screens::host();
    // The strip comes last, so that it is refreshed against the changed slots.
    if (world && world->viewCeFeng) {
        world->viewCeFeng->refresh();
    }
}

void HeroUI::pressQBBM(engine::Ref*) {
    hero_list_rules::SlotBoard board = hero_slots::boardNow();
    // Works on a fresh board, so the requests match the slots as they are at the moment of the
    // press.
    hero_slots::send(hero_list_rules::dismissAll(board, kSlots));
    refreshCF();
    GameWorld* const world = hero_screens::host();
    if (world && world->viewCeFeng) {
        world->viewCeFeng->refresh();
    }
}

void HeroUI::addHp() {
    if (hero_screens::player().fastHeroHP() == 1) {
        hero_screens::player().m_msgBoxType = MsgUI_break::kNoGemsInfo;
        MsgUI_break::show(MsgUI_break::kNoGemsInfo, "", nullptr, MsgUI_break::kRetryNone);
    }
}

// ----- buttons --------------------------------------------------------------------------

void HeroUI::pressHeroUp(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showSkillUpUI);
}

void HeroUI::pressSkillCZ(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showSkillCZUI);
}

void HeroUI::pressHeroJJ(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showJingjieUI);
}

void HeroUI::menuCloseCallback(engine::Ref*) {
    close();
}

void HeroUI::close() {
    // The window does not remove itself: hiding it is left to the world, which also holds the
    // strips beside it.
    GameWorld::onCurrent(&GameWorld::hideHeroUI);
}

void HeroUI::showFX(engine::Vec2 target) {
    // The start has the target's x and the screen height as y, so the window drops straight down.
    // On a screen 640 high with a target y of 0, it begins just above the top edge and travels
    // 640.
    dialog_slide::slideIn(*this, engine::Vec2(target.x, hero_screens::windowSize().height), target);
}

void HeroUI::closeFX() {
    // Leaves upwards, the way it came. close is handed over as a callback, since calling it here
    // would hide the window before it moved. The callback holds a bare this, so the window must
    // live until it has run.
    hero_screens::slideOutAfterPause(*this, engine::Vec2(position().x, hero_screens::windowSize().height),
                                     [this] { close(); });
}
