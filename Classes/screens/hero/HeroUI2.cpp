// The hero window: its layout, the three tabs and closing. Positions are
// relative to the window's origin, where a 960 x 640 panel is centred.

#include "screens/hero/HeroUI2.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "fort/card/CardMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroRules.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/HeroSlots.h"
#include "screens/hero/SkillUpRules.h"
#include "screens/hero/ViewCard.h"
#include "screens/hero/ViewHeroList.h"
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
using hero_screens::frameOf;
using hero_screens::setShown;
using lumen::MapFont2;

// A sheet: the node one tab's widgets stand on.
engine::Node* addSheet(UIForm& form) {
    // Null when the node cannot be made. The three sheet builders then return early, and their
    // widget fields stay null.
    engine::Node* const sheet = engine::Node::create();
    if (sheet) {
        form.addChild(sheet, 1);
    }
    return sheet;
}

UIThreeImage2* panel(UIForm& form, engine::Node& sheet, const char* frame, int width, float x, float y) {
    engine::SpriteFrame* const picture = frameOf(frame);
    // The stretched part is a strip 4 wide in the middle of the frame: a frame 40 wide gives x 18.
    // If the frame is missing, the size of 4 by 4 keeps the strip at x 0 instead of a negative
    // position.
    const float frameWidth = picture ? picture->rect().size.width : 4;
    const float frameHeight = picture ? picture->rect().size.height : 4;
    return at(form.addThreeImage2(&sheet, picture, width, engine::Rect(frameWidth / 2 - 2, 0, 4, frameHeight), 0), x,
              y);
}

}  // namespace

HeroUI2* HeroUI2::create() {
    return engine::createInitialized<HeroUI2>();
}

HeroUI2::~HeroUI2() {
    // Undoes the registration made in init, so that no notification reaches a destroyed window.
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool HeroUI2::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    // Comes before the selection and the tab switch, which act on the widgets made here.
    addLayout();
    setPosition(hero_screens::centredOrigin(kPanelWidth, kPanelHeight));
    setExpPool();
    if (!hero_screens::cards().m_heroCards.empty()) {
        selectCard(0);
    }
    // Has to follow selectCard: with a card selected, pressHero also decides between the upgrade
    // and promotion buttons, which showTab alone would leave hidden.
    pressHero(nullptr);
    setMe_ModalForm();
    return true;
}

void HeroUI2::addLayout() {
    at(addThreeImage2(frameOf("ui_main_back_big"), 960, engine::Rect(34, 0, 1, 640), 0), 0, 0);
    at(addThreeImage2(frameOf("ui_hero_back3"), 940, engine::Rect(2, 0, 1, 63), 0), 10, 556);
    addTabs();
    addHeroSheet();
    addSkillSheet();
    addShopSheet();
    // The upgrade and promotion buttons share one spot. showLevelButtons never shows both, and
    // code that switches them by hand has to keep to that.
    upgradeButton = at(addButton(frameOf("ui_hero_btn_upgrade2"), this, &HeroUI2::pressUpgrade, 3), 740, 215);
    promotionButton = at(addButton(frameOf("ui_hero_btn_jinjie2"), this, &HeroUI2::pressJingjie, 3), 740, 215);
    // Right of the skills' descriptions (550 to 780), in the lower right of their boards.
    skillUpButton = at(addButton(frameOf("ui_hero_btn_shengji"), this, &HeroUI2::pressHeroUp, 3), 786, 360);
    rerollButton = at(addButton(frameOf("ui_hero_btn_chongzhi"), this, &HeroUI2::pressSkillCZ, 3), 786, 170);
    // Like the other action buttons, these two are children of the window and not of the shop
    // sheet, so showTab has to switch them separately.
    ordinaryButton = at(addButton(frameOf("ui_hero_btn_pt"), this, &HeroUI2::showPT, 3), 60, 50);
    eliteButton = at(addButton(frameOf("ui_hero_btn_jy"), this, &HeroUI2::showJY, 3), 260, 50);
    at(addButton(frameOf("ui_btn_close"), this, &HeroUI2::menuCloseCallback, 3), 885, 570);
}

void HeroUI2::addTabs() {
    // One row per tab: the lit picture, the button's frame, its handler and the member that
    // receives the button. The member is given by address so that the loop can fill it. The tabs
    // land at x 40, 200 and 360.
    const struct {
        const char* lit;
        const char* button;
        void (HeroUI2::*press)(engine::Ref*);
        UIButton** field;
    } tabs[] = {
        {"ui_hero_btn_yx_l", "ui_hero_btn_yx", &HeroUI2::pressHero, &heroTab},
        {"ui_hero_btn_skill_l", "ui_hero_btn_skill", &HeroUI2::pressSkill, &skillTab},
        {"ui_hero_btn_jp_l", "ui_hero_btn_jp", &HeroUI2::pressJP, &shopTab},
    };
    float x = 40;
    for (const auto& tabButton : tabs) {
        // The lit picture sits one layer below the button at the same place and shows when showTab
        // hides the button.
        at(addImage(frameOf(tabButton.lit), 1), x, 566);
        *tabButton.field = at(addButton(frameOf(tabButton.button), this, tabButton.press, 2), x, 566);
        x += 160;
    }
    setShown(heroTab, false);
}

// Everything is placed by its offset from the centre, so the hero and skill sheets can share the
// group: around (257, 360) the portrait goes to (157, 240). The layers rise from the halo at 0
// through the base and the portrait to the name plate at 3. The returned struct holds the halo,
// portrait and name; the base and plate stay as they are made here.
HeroUI2::CardPicture HeroUI2::addCardPicture(engine::Node& sheet, engine::Vec2 centre) {
    CardPicture picture;
    picture.halo = hero_screens::addSpinningHalo(*this, sheet, centre, "ui_hero_fx2", 0);
    at(addImage(&sheet, frameOf("ui_hero_bottom_1"), 1), centre.x - 120, centre.y - 150);
    picture.portrait = at(addImage(&sheet, frameOf("ui_hero_person_6"), 2), centre.x - 100, centre.y - 120);
    at(addImage(&sheet, frameOf("ui_hero_name_back"), 3), centre.x - 80, centre.y - 185);
    // The text box is 120 wide and starts 60 left of the centre, so the centred name lines up with
    // the portrait.
    picture.name = addText(*this, &sheet, "英雄名字", 24, 120, MapFont2::kAlignCenter, centre.x - 60, centre.y - 177);
    return picture;
}

void HeroUI2::addHeroSheet() {
    engine::Node* const sheet = addSheet(*this);
    if (!sheet) {
        return;
    }
    heroSheet = sheet;
    panel(*this, *sheet, "ui_hero_back7", 928, 16, 150);
    panel(*this, *sheet, "ui_hero_back5", 463, 26, 160);
    panel(*this, *sheet, "ui_hero_back6", 928, 16, 526);
    heroPicture = addCardPicture(*sheet, engine::Vec2(257, 360));
    const char* const plates[] = {"等级100/100", "生命:10000", "攻击:10000"};
    UIImgBMFont** const fields[] = {&levelText, &hpText, &attackText};
    // The plates stand at y 480, 435 and 390. The level text is narrower than the others: from 535
    // with a width of 200 it ends at 735, just short of the experience text that starts at 740.
    for (int i = 0; i < 3; ++i) {
        const float y = 480.0f - 45.0f * static_cast<float>(i);
        at(addImage(sheet, frameOf("ui_hero_img_labelback"), 1), 520, y);
        *fields[i] = addText(*this, sheet, plates[i], 20, i == 0 ? 200 : 260, MapFont2::kAlignLeft, 535, y + 8);
    }
    at(addImage(sheet, frameOf("ui_icon_exp"), 1), 755, 476);
    at(addThreeImage2(sheet, frameOf("ui_hero_img_expback"), 160, engine::Rect(8, 0, 4, 24), 1), 760, 480);
    // The fill is 4 narrower than its background and set in by 2 on each axis, which leaves an
    // even border when it is at full width.
    expBar = at(addThreeImage2(sheet, frameOf("ui_hero_img_exppro"), 156, engine::Rect(6, 0, 4, 20), 2), 762, 482);
    expText = addText(*this, sheet, "100/100", 20, 200, MapFont2::kAlignCenter, 740, 505);
    at(addImage(sheet, frameOf("ui_hero_img_yunback"), 1), 545, 200);
    // The fill lies above the jar's back and below the two pictures added after it, so those cover
    // its edges. It is the one part of the jar kept in a member.
    jarFill = at(addImage(sheet, frameOf("ui_hero_img_yunpro"), 2), 550, 205);
    at(addImage(sheet, frameOf("ui_hero_img_yun_l"), 3), 550, 205);
    at(addImage(sheet, frameOf("ui_hero_img_yun"), 4), 540, 315);
    at(addImage(sheet, frameOf("ui_hero_img_wjjyc"), 1), 700, 305);
    poolText = addText(*this, sheet, "", 22, 400, MapFont2::kAlignCenter, 520, 165);
}

void HeroUI2::addSkillSheet() {
    engine::Node* const sheet = addSheet(*this);
    if (!sheet) {
        return;
    }
    skillSheet = sheet;
    panel(*this, *sheet, "ui_hero_back7", 928, 16, 150);
    panel(*this, *sheet, "ui_hero_back5", 355, 26, 160);
    panel(*this, *sheet, "ui_hero_back6", 928, 16, 526);
    panel(*this, *sheet, "ui_hero_back4", 478, 440, 352);
    panel(*this, *sheet, "ui_hero_back8", 478, 440, 162);
    at(addImage(sheet, frameOf("ui_hero_img_zdjn"), 1), 450, 485);
    at(addImage(sheet, frameOf("ui_hero_img_bdjn"), 1), 450, 295);
    skillPicture = addCardPicture(*sheet, engine::Vec2(203, 360));
    skillIcon = at(addImage(sheet, frameOf("ui_skill_10001"), 1), 455, 385);
    talentIcon = at(addImage(sheet, frameOf("ui_skill_10001"), 1), 455, 195);
    skillName = addText(*this, sheet, "", 22, 300, MapFont2::kAlignLeft, 550, 470);
    at(addThreeImage2(sheet, frameOf("ui_hero_img_expback"), 344, engine::Rect(8, 0, 4, 24), 1), 550, 430);
    // Same arrangement as the experience bar on the hero sheet: 340 inside 344, set in by 2.
    skillExpBar = at(addThreeImage2(sheet, frameOf("ui_hero_img_exppro"), 340, engine::Rect(6, 0, 4, 20), 2), 552, 432);
    skillExpText = addText(*this, sheet, "100/100", 20, 300, MapFont2::kAlignCenter, 572, 434);
    skillInfo = addText(*this, sheet, "", 18, 230, MapFont2::kAlignLeft, 550, 395);
    talentName = addText(*this, sheet, "", 22, 300, MapFont2::kAlignLeft, 550, 270);
    talentInfo = addText(*this, sheet, "", 18, 230, MapFont2::kAlignLeft, 550, 230);
}

void HeroUI2::addShopSheet() {
    engine::Node* const sheet = addSheet(*this);
    if (!sheet) {
        return;
    }
    shopSheet = sheet;
    panel(*this, *sheet, "ui_hero_back9", 928, 16, 130);
    at(addThreeImage2(sheet, frameOf("ui_main_back_pro"), 200, engine::Rect(17, 0, 3, 35), 1), 700, 70);
    // The icon may be missing, so it is tested before scaling.
    if (UIImage* const soul = at(addImage(sheet, frameOf("ui_main_img_hun"), 2), 680, 60)) {
        soul->setScale(0.8f);
    }
    // The zeros are a sample; pressJP writes the real amount when the shop tab is pressed.
    soulText = addText(*this, sheet, "0000", 24, 200, MapFont2::kAlignRight, 690, 76);
}

// ----- tabs ------------------------------------------------------------------------

void HeroUI2::showTab(Tab shown) {
    // Remembers the tab and switches every widget that depends on it. For the hero and shop tabs
    // this is not the whole job: their handlers add the level buttons and the soul amount, so a
    // tab should be opened through its handler.
    tab = shown;
    setShown(heroSheet, shown == Tab::Hero);
    setShown(skillSheet, shown == Tab::Skill);
    setShown(shopSheet, shown == Tab::Shop);
    setShown(heroTab, shown != Tab::Hero);
    setShown(skillTab, shown != Tab::Skill);
    setShown(shopTab, shown != Tab::Shop);
    // Both are hidden for every tab, the hero tab included, because the right one depends on the
    // selected card. pressHero brings it back.
    setShown(upgradeButton, false);
    setShown(promotionButton, false);
    setShown(skillUpButton, shown == Tab::Skill);
    setShown(rerollButton, shown == Tab::Skill);
    setShown(ordinaryButton, shown == Tab::Shop);
    setShown(eliteButton, shown == Tab::Shop);
    GameWorld* const world = hero_screens::host();
    if (!world) {
        return;
    }
    // The hero and skill tabs share the card strip, while the shop puts the hero list in its
    // place. The strip is refreshed only when it is going to be visible.
    if (ViewCard* const strip = world->viewCard.get()) {
        setShown(strip, shown != Tab::Shop);
        if (shown != Tab::Shop) {
            strip->refresh();
        }
    }
    setShown(world->viewHeroList.get(), shown == Tab::Shop);
}

void HeroUI2::pressHero(engine::Ref*) {
    // Has to be read before showTab, which hides both buttons and would lose the answer.
    const bool upgrade = upgradeButton && upgradeButton->isVisible();
    const bool promotion = promotionButton && promotionButton->isVisible();
    showTab(Tab::Hero);
    // With no card both keep what they showed.
    setShown(upgradeButton, upgrade);
    setShown(promotionButton, promotion);
    if (const fort::BagItemInfo* const card = hero_screens::selectedCard("hero tab")) {
        // With true, a card that can no longer be upgraded gets the promotion button whatever its
        // level.
        showLevelButtons(*card, true);
    }
}

void HeroUI2::pressSkill(engine::Ref*) {
    // At this tutorial step the selection moves to a card that can be fed. It happens before
    // showTab, so the strip is refreshed with the new selection in place.
    if (fort::GuideMgr::getSingleton().isAt(steps::kFeedSkillTab)) {
        selectFeedableCard();
    }
    showTab(Tab::Skill);
    // The pair names the step that must be current and the one that follows it.
    hero_screens::advanceTutorial({{steps::kFeedSkillTab, steps::kFeedSkillUp}});
}

// Gives the tutorial a card whose skill can be raised and tells whether there is one. The rule
// answers with a bag id, 0 for none, in which case the selection stays. A card that is already
// selected is not selected again, but still counts as found.
bool HeroUI2::selectFeedableCard() {
    const fort::CardMgr& cards = hero_screens::cards();
    const int bagId =
        skill_up_rules::feedableCard(cards.m_bag, cards.m_heroCards, hero_slots::stationedBagIdsNow(), selectedBagId);
    if (bagId != 0 && bagId != selectedBagId) {
        selectBagId(bagId);
    }
    return bagId != 0;
}

void HeroUI2::pressJP(engine::Ref*) {
    showTab(Tab::Shop);
    if (soulText) {
        // The amount is read at each press of the tab, so it is current when the shop opens. The
        // text is missing if the sheet could not be made.
        soulText->setString(lumen::formatText("%d", hero_screens::cards().m_hun));
    }
}

// The upgrade has precedence, and promotion is considered only when it is not shown. With
// promotionPastBound the promotion button then appears in any case; without it, the card's current
// level has to pass offersPromotion.
void HeroUI2::showLevelButtons(const fort::BagItemInfo& card, bool promotionPastBound) {
    const bool upgrade = hero_rules::showsUpgrade(card.curlevel, card.maxlevel);
    setShown(upgradeButton, upgrade);
    setShown(promotionButton, !upgrade && (promotionPastBound || hero_rules::offersPromotion(card.curlevel)));
}

// ----- buttons ---------------------------------------------------------------------

void HeroUI2::pressJingjie(engine::Ref*) {
    // The dialog works on a card, so without a selected one the press has no effect.
    if (hero_screens::selectedCard("promotion")) {
        GameWorld::onCurrent(&GameWorld::showJingjieUI);
    }
}

void HeroUI2::pressHeroUp(engine::Ref*) {
    const bool feeding = fort::GuideMgr::getSingleton().isAt(steps::kFeedSkillUp);
    // The order of the operands matters: outside the tutorial step, selectFeedableCard is not
    // called and the player's own choice stays.
    const bool canFeed = feeding && selectFeedableCard();
    // Tested after the tutorial's choice, because that may be what selects a card. Without one,
    // neither the dialog nor the next tutorial step follows.
    if (!hero_screens::selectedCard("skill upgrade")) {
        return;
    }
    GameWorld::onCurrent(&GameWorld::showSkillUpUI);
    // With nothing to feed, the strip has no card to point at: the tutorial
    // goes on to the dialog's close.
    hero_screens::advanceTutorial({{steps::kFeedSkillUp, canFeed ? steps::kFeedMaterial : steps::kFeedSkillClose}});
}

void HeroUI2::pressSkillCZ(engine::Ref*) {
    if (hero_screens::selectedCard("skill re-roll")) {
        GameWorld::onCurrent(&GameWorld::showSkillCZUI);
    }
}

void HeroUI2::showPT(engine::Ref*) {
    GameWorld* const world = hero_screens::host();
    // The list is held by the host and may be absent, in which case the press does nothing.
    if (world && world->viewHeroList) {
        world->viewHeroList->showPT();
    }
}

void HeroUI2::showJY(engine::Ref*) {
    GameWorld* const world = hero_screens::host();
    if (world && world->viewHeroList) {
        world->viewHeroList->showJY();
    }
}

void HeroUI2::getHun(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showShop, 1);
}

void HeroUI2::menuCloseCallback(engine::Ref*) {
    // Closing is the awaited action at two different tutorial steps, each with its own successor.
    // The tutorial moves on before close, while the window is still up. close does not advance it
    // by itself, so the slide-out in closeFX does not either.
    hero_screens::advanceTutorial(
        {{steps::kLevelClose, steps::kDrawText}, {steps::kFeedClose, steps::kAfterHeroes}});
    close();
}

void HeroUI2::close() {
    // The world hides the window; it does not take itself down.
    GameWorld::onCurrent(&GameWorld::hideHeroUI2);
}

void HeroUI2::showFX(engine::Vec2 target) {
    // Comes in from below: on a screen 640 high it starts at y -640 and rises straight to the
    // target, as x is the same at both ends.
    dialog_slide::slideIn(*this, engine::Vec2(target.x, -hero_screens::windowSize().height), target);
}

void HeroUI2::closeFX() {
    // Sinks back below the screen at its present x. close is passed on to run later and not called
    // at once, so the window must stay alive until the callback has run.
    hero_screens::slideOutAfterPause(*this, engine::Vec2(position().x, -hero_screens::windowSize().height),
                                     [this] { close(); });
}
