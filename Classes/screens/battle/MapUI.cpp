/*
 * Runs the campaign map's form from data that MapMgr holds. init builds the widgets, registers the
 * form for network messages and starts a one-second timer; each tick rereads the stamina, updates
 * the countdown and may ask the server through askForStamina. The flag staminaAsked links that
 * request to onProc, which clears it when the reply arrives. Separately, showAward fills and
 * reveals the reward pane for a chosen stage.
 */
#include "screens/battle/MapUI.h"

#include <json/value.h>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "fort/battle/MapMgr.h"
#include "fort/card/CardInfo.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/CampaignRules.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;
using battle_screens::setShown;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr const char* kBuyQuestion = "是否花费#00ffff5钻石#ffffff购买#00ffff1点#ffffff体力？";

UIImgBMFont* text(UIForm& form, engine::Node* parent, int size, int width, int alignment, const std::string& shown,
                  float x, float y) {
    // The label is made empty and filled afterwards; a label that could not be made comes back as
    // null, which the refresh methods check for.
    UIImgBMFont* const label = at(form.addImgBMFont(parent, "", size, width, alignment, 0), x, y);
    if (label) {
        label->setString(shown);
    }
    return label;
}

UIImage* scaled(UIImage* image, float scale) {
    if (image) {
        image->setScale(scale);
    }
    return image;
}

}  // namespace

MapUI* MapUI::create() {
    return engine::createInitialized<MapUI>();
}

MapUI::~MapUI() {
    // The timer's lambda holds this and the listener manager holds the form's address, so both
    // ties must be cut before the object goes.
    unschedule("refreshTime");
    fort::NetListenerMgr::getSingleton().removeListener(this);
}

bool MapUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    addLayout();
    setPosition(base_screens::centredOrigin(kPanelWidth, kPanelHeight));
    fort::NetListenerMgr::getSingleton().addListener(this);
    schedule("refreshTime", [this](float dt) { refreshTime(dt); }, 1.0f);
    // Replaces the placeholder 5/5 with the real stamina at once; this needs the widgets that
    // addLayout made.
    refreshTili();
    setMe_ModalForm();
    return true;
}

void MapUI::addLayout() {
    at(addThreeImage2(frameOf("ui_main_back_big"), 960, engine::Rect(34, 0, 1, 640), 0), 0, 0);
    at(addButton(frameOf("ui_btn_close"), this, &MapUI::menuCloseCallback, 0), 845, 545);
    addAwardPane();
    at(addThreeImage2(frameOf("ui_main_back_pro"), 130, engine::Rect(18, 0, 1, 35), 0), 700, 595);
    scaled(at(addImage(frameOf("ui_icon_tili"), 0), 800, 588), 0.75f);
    buyButton = at(addButton(frameOf("ui_btn_get"), this, &MapUI::buyTili, 0), 670, 590);
    lifeText = text(*this, this, 22, 100, kCentre, "5/5", 710, 600);
    countdownText = text(*this, this, 18, 100, kCentre, "99:99:99", 710, 575);
    setShown(countdownText, false);
}

void MapUI::addAwardPane() {
    // One node carries all the reward widgets, so a single visibility change shows or hides them
    // together. If it cannot be made, the award fields stay null and showAward passes over them.
    engine::Node* const pane = engine::Node::create();
    if (!pane) {
        return;
    }
    addChild(pane, 0);
    awardPane = pane;
    text(*this, pane, 24, 300, kLeft, "通关奖励:", 20, 587);
    scaled(at(addImage(pane, frameOf("ui_main_bigicon_money"), 0), 150, 575), 0.8f);
    scaled(at(addImage(pane, frameOf("ui_main_bigicon_oil"), 0), 350, 575), 0.8f);
    awardGoldText = text(*this, pane, 24, 300, kLeft, "10000", 215, 585);
    awardOilText = text(*this, pane, 24, 300, kLeft, "10000", 415, 585);
    awardHeroFrame = scaled(at(addImage(pane, frameOf("heroicon_1"), 0), 550, 575), 0.6f);
    awardHeroPortrait = scaled(at(addImage(pane, frameOf("hero2_1"), 0), 550, 575), 0.6f);
    // Hidden until showAward has real figures, since the texts above are placeholders.
    pane->setVisible(false);
}

// ----- stamina --------------------------------------------------------------------------

void MapUI::refreshTili() {
    const fort::MapMgr& map = fort::MapMgr::getSingleton();
    if (lifeText) {
        lifeText->setString(lumen::formatText("%d/%d", map.life, map.maxlife));
    }
    setShown(buyButton, map.life < map.maxlife);
}

void MapUI::refreshTime(float) {
    const fort::MapMgr& map = fort::MapMgr::getSingleton();
    // The comparison also covers stamina above the maximum, for example 7 of 5, where no countdown
    // applies.
    if (map.life >= map.maxlife) {
        setShown(countdownText, false);
        refreshTili();
        return;
    }
    const int seconds =
        campaign_rules::secondsToNextPoint(map.lasttime, map.lifeReceivedAt, fort::LogicInfo::nowSeconds());
    // The wait is over, but the stamina is not raised locally: the server is asked, and a later
    // tick shows what MapMgr then holds. Ticks in between come here again and are stopped by
    // staminaAsked.
    if (seconds < 1) {
        setShown(countdownText, false);
        askForStamina();
        refreshTili();
        return;
    }
    if (countdownText) {
        countdownText->setString(campaign_rules::countdownText(seconds));
        countdownText->setVisible(true);
    }
    if (campaign_rules::refreshesAt(seconds)) {
        askForStamina();
    }
    refreshTili();
}

void MapUI::askForStamina() {
    if (staminaAsked) {
        return;
    }
    // Set before the request goes out, so that a reply handled during the call could still clear
    // it.
    staminaAsked = true;
    fort::HttpClient::getSingleton().refreshTiliTime();
}

bool MapUI::onProc(const Json::Value& message) {
    // JsonCpp refuses a lookup by key on a value such as an array or a string, so the type is
    // tested first. A message without cid reads as an empty string and does not match.
    if (message.isObject() && message.get("cid", "").asString() == "stagelifeinfo") {
        staminaAsked = false;
    }
    // The answer is true for every message, whether or not it was the stamina reply.
    return true;
}

void MapUI::buyTili(engine::Ref*) {
    // Only the question is put here; no stamina or currency changes in this method.
    MsgUI_break::show(MsgUI_break::kBuyStamina, kBuyQuestion, nullptr, MsgUI_break::kRetryNone);
}

// ----- the chosen stage -------------------------------------------------------------------

void MapUI::showAward(int stageId) {
    const fort::MapUIInfo* const stage = fort::MapMgr::getSingleton().getNode(stageId);
    // An unknown stage leaves the pane as it was, including the figures of a stage shown before.
    if (!stage) {
        return;
    }
    if (awardGoldText) {
        awardGoldText->setString(lumen::formatText("%d", stage->gold));
    }
    if (awardOilText) {
        awardOilText->setString(lumen::formatText("%d", stage->oil));
    }
    // The hero is offered only while the stage has no stars. With heroid 13 and 0 stars the card
    // is looked up; with 1 star card is null and both hero pictures are hidden, as they are for an
    // id CardMgr does not know.
    const fort::CardInfo* const card =
        stage->heroid != 0 && stage->stars == 0 ? fort::CardMgr::getSingleton().getNode(stage->heroid) : nullptr;
    setShown(awardHeroFrame, card != nullptr);
    setShown(awardHeroPortrait, card != nullptr);
    if (card) {
        if (awardHeroFrame) {
            // The frame follows the last digit of the hero's id, less one: 13 gives heroicon_2.
            // The portrait below goes by the card's soldierid instead.
            awardHeroFrame->reload(frameOf(lumen::formatText("heroicon_%d", stage->heroid % 10 - 1)));
        }
        if (awardHeroPortrait) {
            awardHeroPortrait->reload(battle_screens::heroPortrait(battle_screens::kindOf(card->soldierid)));
        }
    }
    setShown(awardPane, true);
}

void MapUI::menuCloseCallback(engine::Ref*) {
    close();
}

void MapUI::close() {
    if (GameWorld* const world = battle_screens::host()) {
        world->hideMapUI();
    }
}
