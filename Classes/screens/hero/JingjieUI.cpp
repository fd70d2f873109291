// The promotion dialog. Positions are relative to the dialog's origin, where
// a 640 x 341 panel is centred: the card on the left, the rest on the right.

#include "screens/hero/JingjieUI.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/JingjieRules.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using hero_screens::addText;
using hero_screens::at;
using hero_screens::cards;
using hero_screens::frameOf;
using lumen::MapFont2;

// The card's frame, portrait and name are placed by offsets from this point, so moving it moves
// them together, except for the heights of the name and its back, which are fixed.
const engine::Vec2 kCardCentre(160, 190);

}  // namespace

JingjieUI* JingjieUI::create() {
    return engine::createInitialized<JingjieUI>();
}

// Builds the widgets, starts the slide, fills in the selected card and makes the form modal. The
// texts given here are samples that refresh replaces.
bool JingjieUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    at(addThreeImage2(frameOf("ui_hero_jj_back"), kPanelWidth, engine::Rect(45, 0, 13, 341), 0), 0, 0);
    at(addButton(frameOf("ui_btn_close"), this, &JingjieUI::menuCloseCallback, 4), 570, 275);
    qualityHalo = hero_screens::addSpinningHalo(*this, *this, kCardCentre, "ui_hero_fx2", 1);
    at(addImage(frameOf("ui_hero_bottom_1"), 2), kCardCentre.x - 120, kCardCentre.y - 150);
    portraitImage = at(addImage(frameOf("ui_hero_person_6"), 2), kCardCentre.x - 100, kCardCentre.y - 120);
    at(addImage(frameOf("ui_hero_name_back"), 3), kCardCentre.x - 80, 15);
    heroNameText = addText(*this, nullptr, "英雄名字", 24, 120, MapFont2::kAlignCenter, kCardCentre.x - 60, 23);
    addText(*this, nullptr, "进阶可以提高等级上限", 18, 300, MapFont2::kAlignLeft, 330, 250);
    at(addThreeImage2(frameOf("ui_hero_numback"), 200, engine::Rect(13, 0, 4, 25), 1), 330, 195);
    levelText = addText(*this, nullptr, "等级:60/60+20", 20, 200, MapFont2::kAlignLeft, 340, 198);
    at(addThreeImage2(frameOf("ui_main_back_pro"), 150, engine::Rect(17, 0, 3, 35), 1), 360, 130);
    if (UIImage* const soul = at(addImage(frameOf("ui_main_img_hun"), 2), 335, 125)) {
        soul->setScale(0.7f);
    }
    soulText = addText(*this, nullptr, "200/200", 20, 150, MapFont2::kAlignCenter, 360, 137);
    promoteButton = at(addButton(frameOf("ui_hero_jj_btn_jj"), this, &JingjieUI::pressJingjie, 3), 360, 35);
    showFX(hero_screens::centredOrigin(kPanelWidth, kPanelHeight));
    // Must follow the layout, whose widgets it fills. With no card selected it returns early and
    // the sample texts stay.
    refresh();
    setMe_ModalForm();
    return true;
}

void JingjieUI::refresh() {
    const fort::BagItemInfo* const card = hero_screens::selectedCard("promotion");
    if (!card) {
        return;
    }
    const fort::CardInfo* const row = cards().getNode(card->cardid);
    hero_screens::setText(heroNameText, hero_look::nameOf(row));
    hero_screens::setFrame(qualityHalo, hero_look::qualityFrame(card->cardid));
    hero_screens::setFrame(portraitImage, hero_look::largePortrait(row));
    // The cap stands on both sides of the slash, the card's own level being left out: a cap of 35
    // reads 35/35+15.
    hero_screens::setText(levelText, lumen::formatText("等级:%d/%d+%d", card->maxlevel, card->maxlevel,
                                                       jingjie_rules::kCapStep));
    // Kept for the display only; pressJingjie works out the amount again from the card.
    price = jingjie_rules::price(card->maxlevel, hero_look::colourOf(card->cardid));
    hero_screens::setText(soulText, lumen::formatText("%d/%d", cards().m_hun, price));
    if (promoteButton) {
        // A card whose colour has no price gets 0, which canPay refuses, so the button is off for
        // it however much soul is held.
        promoteButton->setEnabled(jingjie_rules::canPay(cards().m_hun, price));
    }
}

// Applies the promotion to the local card, bag and soul at once and sends the request without
// waiting for an answer. The hero window, the dialog and the money displays are then updated in
// that order.
void JingjieUI::pressJingjie(engine::Ref*) {
    fort::BagItemInfo* const card = hero_screens::selectedCard("promotion");
    if (!card) {
        return;
    }
    // The soul may have gone since the dialog opened.
    const int due = jingjie_rules::price(card->maxlevel, hero_look::colourOf(card->cardid));
    if (!jingjie_rules::canPay(cards().m_hun, due)) {
        engine::logInfo("promotion: %d soul do not pay %d", cards().m_hun, due);
        // Shows the soul now held and turns the button off, so the dialog agrees with the refusal.
        refresh();
        return;
    }
    card->maxlevel += jingjie_rules::kCapStep;
    // Carries the new cap from the hero card to the bag's entry, as the upgrade does, so that the
    // two agree.
    cards().updataToItem(card->bagid);
    // Uses the price worked out before the cap rose. At cap 20 and colour 1 that is 150; the
    // raised cap of 35 would already give 300.
    cards().m_hun -= due;
    fort::HttpClient::getSingleton().heroJingjie(card->bagid);
    // Runs after the cap is raised, so the window's level text and buttons are drawn for the new
    // cap. The window may be closed, hence the check.
    if (HeroUI2* const window = hero_screens::heroWindow()) {
        window->refreshSkillLevel();
    }
    // Hides the dialog directly, without the slide of the close button. No member is used after
    // this line; the notification goes through the manager.
    GameWorld::onCurrent(&GameWorld::hideJingjieUI);
    // The soul was changed directly, so its displays, such as the hero window's, are told here.
    fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::MoneyChanged);
}

// Only starts the slide; close runs when the slide calls back.
void JingjieUI::menuCloseCallback(engine::Ref*) {
    closeFX();
}

// Starts with the dialog's origin at the window's top edge, so the whole panel is above it, and
// comes straight down to the target.
void JingjieUI::showFX(engine::Vec2 target) {
    dialog_slide::slideIn(*this, engine::Vec2(target.x, hero_screens::windowSize().height), target);
}

// Leaves straight down, a full window height below the bottom edge, keeping its x.
void JingjieUI::closeFX() {
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -hero_screens::windowSize().height), [this] { close(); });
}

// Leaves the removal to the host, which pressJingjie also asks directly.
void JingjieUI::close() {
    GameWorld::onCurrent(&GameWorld::hideJingjieUI);
}
