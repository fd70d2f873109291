// The attack menu: layout, tabs, the opponent search and the way to the
// campaign map. Positions are relative to the menu's origin, which stands
// where a 960 x 640 panel is centred in the window.

#include "screens/battle/AttackUI.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/AttackRules.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/ViewAttack.h"
#include "screens/battle/ViewAttackHero.h"
#include "screens/battle/ViewAttackMsg.h"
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

constexpr int kTutorialOpponent = 1512;

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

// Counts down to the shield's end time. The result is zero or negative once the shield has run
// out, which is why the rules test for more than 0.
int shieldSeconds() {
    return player().m_myInfo.prottime - fort::LogicInfo::nowSeconds();
}

namespace campaign = fort::guide_steps::campaign;

}  // namespace

AttackUI* AttackUI::create() {
    return engine::createInitialized<AttackUI>();
}

// Undoes the registration made in init, so the listener manager is not left with a pointer to a
// destroyed menu. It also runs when init stopped before registering.
AttackUI::~AttackUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool AttackUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    addLayout();
    if (findGoldText) {
        findGoldText->setString(lumen::formatText("%d", player().getFindGold()));
    }
    activeTab = Tab::kArmy;
    const engine::Vec2 origin = base_screens::centredOrigin(kPanelWidth, kPanelHeight);
    showFX(origin);
    setMe_ModalForm();
    return true;
}

// Builds the fixed parts of the menu and keeps pointers to those that change later. The three tabs
// repeat one pattern 175 points apart: for the first, the button is at x 320, its lit picture 4 to
// the left at 316 and its caption 39 to the right at 359.
void AttackUI::addLayout() {
    at(addThreeImage2(frameOf("ui_main_back_big"), 960, engine::Rect(34, 0, 1, 640), 0), 0, 0);
    at(addThreeImage2(frameOf("ui_main_back_big2"), 950, engine::Rect(2, 0, 1, 107), 0), 5, 526);
    at(addImage(frameOf("ui_attack_back"), 0), -5, 0);
    armyTab = at(addButton(frameOf("ui_attack_btn_a"), this, &AttackUI::showSoldier, 0), 320, 571);
    attackLogTab = at(addButton(frameOf("ui_attack_btn_a"), this, &AttackUI::showAtt, 0), 495, 571);
    defenceLogTab = at(addButton(frameOf("ui_attack_btn_a"), this, &AttackUI::showDef, 0), 670, 571);
    at(addThreeImage2(frameOf("ui_attack_back_bg"), 650, engine::Rect(24, 0, 1, 593), 0), 297, 0);
    armyTabLit = at(addImage(frameOf("ui_attack_btn_l"), 0), 316, 582);
    attackLogTabLit = at(addImage(frameOf("ui_attack_btn_l"), 0), 491, 582);
    defenceLogTabLit = at(addImage(frameOf("ui_attack_btn_l"), 0), 666, 582);
    at(addImage(frameOf("ui_attack_img_soldier"), 0), 359, 588);
    at(addImage(frameOf("ui_attack_img_att"), 0), 534, 588);
    at(addImage(frameOf("ui_attack_img_def"), 0), 709, 588);
    at(addButton(frameOf("ui_btn_close"), this, &AttackUI::menuCloseCallback, 0), 845, 540);
    findGoldText = at(addImgBMFont("", 24, 100, lumen::MapFont2::kAlignRight, 1), 90, 306);
    findButton = at(addButton(frameOf("attack_find_big"), this, &AttackUI::menuFindCallback, 0), 37, 270);
    campaignButton = at(addButton(frameOf("ui_attack_btn_pve"), this, &AttackUI::menuPveCallback, 0), 37, 10);
    addArmyPane();
    loadingImage = at(addImage(frameOf("ui_main_loading"), 0), 370, 200);
    // Runs last, when the widget members are set, so that the lit pictures and the loading picture
    // just added do not all stay visible at once.
    showTab(Tab::kArmy);
}

void AttackUI::addArmyPane() {
    // A plain node holds the army pictures so that showTab can show or hide them with one call. If
    // it cannot be created, armyPane stays null and the menu does without them.
    engine::Node* const pane = engine::Node::create();
    if (!pane) {
        return;
    }
    addChild(pane, 0);
    armyPane = pane;
    at(addImage(pane, frameOf("ui_attack_title_att"), 0), 500, 520);
    at(addImage(pane, frameOf("ui_attack_img_czwj"), 0), 335, 465);
    at(addThreeImage2(pane, frameOf("ui_attack_back_1"), 573, engine::Rect(32, 0, 43, 128), 0), 335, 335);
    at(addImage(pane, frameOf("ui_attack_img_czdw"), 0), 335, 270);
    at(addThreeImage2(pane, frameOf("ui_attack_back_2"), 573, engine::Rect(32, 0, 30, 236), 0), 335, 30);
}

// Every tab change goes through here. The chosen tab swaps its button for its lit picture, while
// the other two keep their buttons. The loading picture comes up with either log tab and stays
// until onNotify hides it.
void AttackUI::showTab(Tab tab) {
    activeTab = tab;
    const bool army = tab == Tab::kArmy;
    setShown(armyTab, tab != Tab::kArmy);
    setShown(armyTabLit, army);
    setShown(attackLogTab, tab != Tab::kAttackLog);
    setShown(attackLogTabLit, tab == Tab::kAttackLog);
    setShown(defenceLogTab, tab != Tab::kDefenceLog);
    setShown(defenceLogTabLit, tab == Tab::kDefenceLog);
    setShown(armyPane, army);
    setShown(loadingImage, !army);
    GameWorld* const world = battle_screens::host();
    // The lists belong to the host, not to this form, so without a host only the form's own
    // widgets change. Both log tabs share the one viewAttackMsg list.
    if (!world) {
        return;
    }
    setShown(world->viewAttack.get(), army);
    setShown(world->viewAttackHero.get(), army);
    setShown(world->viewAttackMsg.get(), !army);
}

// ----- tabs ------------------------------------------------------------------------

void AttackUI::showSoldier(engine::Ref*) {
    showTab(Tab::kArmy);
}

void AttackUI::showAtt(engine::Ref*) {
    // The request empties the list at once; the rows come with notification 15.
    fort::HttpClient::getSingleton().requestMyBattleLog();
    showTab(Tab::kAttackLog);
    if (GameWorld* const world = battle_screens::host(); world && world->viewAttackMsg) {
        world->viewAttackMsg->refresh(battle_log::kAttackLog);
    }
}

void AttackUI::showDef(engine::Ref*) {
    fort::HttpClient::getSingleton().requestBattleLog();
    showTab(Tab::kDefenceLog);
    if (GameWorld* const world = battle_screens::host(); world && world->viewAttackMsg) {
        world->viewAttackMsg->refresh(battle_log::kDefenceLog);
    }
}

bool AttackUI::onNotify(int id) {
    if (id != fort::NotifyId::BattleLogArrived) {
        return true;
    }
    setShown(loadingImage, false);
    if (GameWorld* const world = battle_screens::host(); world && world->viewAttackMsg) {
        // The id does not tell which log arrived, so the tab now active decides. On the army tab
        // the choice falls to the defence log, but showTab has hidden the list there.
        world->viewAttackMsg->refresh(activeTab == Tab::kAttackLog ? battle_log::kAttackLog : battle_log::kDefenceLog);
    }
    return true;
}

// ----- the search and the campaign ------------------------------------------------

void AttackUI::menuFindCallback(engine::Ref*) {
    GameWorld* const world = battle_screens::host();
    fort::LogicInfo& state = player();
    attack_rules::SearchInput in;
    in.troopSpaceUsed = state.m_housingUsed;
    in.tutorialStep = fort::GuideMgr::getSingleton().step;
    in.shieldSeconds = shieldSeconds();
    in.gold = state.m_myInfo.gold;
    in.price = state.getFindGold();
    switch (attack_rules::searchRefusal(in)) {
        case attack_rules::Refusal::kNoArmy:
            MsgUI_break::show(MsgUI_break::kNoSoldiers, battle_screens::viewText("no_soldier"), world,
                              MsgUI_break::kRetrySearch);
            return;
        case attack_rules::Refusal::kShieldUp:
            MsgUI_break::show(MsgUI_break::kShieldUp, battle_screens::viewText("have_protect"), world,
                              MsgUI_break::kRetryNone);
            return;
        case attack_rules::Refusal::kNoGold:
            // The text is the gap, not the price: at a price of 500 with 120 gold it reads 380. It
            // is above 0, since this case needs gold below the price.
            MsgUI_break::show(MsgUI_break::kNoGold, lumen::formatText("%d", in.price - in.gold), world,
                              MsgUI_break::kRetrySearch);
            return;
        case attack_rules::Refusal::kNone:
            break;
    }
    if (world) {
        world->showChgScene(0);
    }
    // At the guide's find step the opponent is the fixed kTutorialOpponent; otherwise the normal
    // search runs.
    if (fort::GuideMgr::getSingleton().isAt(fort::guide_steps::raid::kFind)) {
        state.findAttackUserEx(kTutorialOpponent);
    } else {
        state.findAttackUser();
    }
    if (world) {
        // Hiding comes last, because close() ends the menu with the same call; no member is used
        // after it.
        world->hideAttackUI();
    }
}

void AttackUI::menuPveCallback(engine::Ref*) {
    if (GameWorld* const world = battle_screens::host()) {
        world->hideAttackUI();
        world->showMapUI();
    }
    // Stands outside the host test, so the guide hears of the tap even without a host. It touches
    // no member, as the menu may already have been hidden above.
    fort::GuideMgr::getSingleton().advance({{campaign::kFirstStage.campaign, campaign::kFirstStage.mapText},
                                            {campaign::kSecondStage.campaign, campaign::kSecondStage.mapText}});
}

// ----- slides and the close -------------------------------------------------------

void AttackUI::showFX(engine::Vec2 target) {
    // slideInFrom keeps the node's y as its start, so y is set to the target first; otherwise the
    // menu would come in at a slant.
    setPosition(position().x, target.y);
    battle_screens::slideInFrom(*this, -battle_screens::windowWidth(), target);
}

void AttackUI::closeFX() {
    // close() runs as the last action of the slide, so the menu stays until it has left the
    // window.
    battle_screens::slideOutTo(*this, -battle_screens::windowWidth(), [this] { close(); });
}

void AttackUI::close() {
    if (GameWorld* const world = battle_screens::host()) {
        world->hideAttackUI();
    }
}

void AttackUI::menuCloseCallback(engine::Ref*) {
    // The menu's own slide calls close() only when it ends, so the host's lists can still be told
    // below. They do not move with this form, and each one present gets its own slide.
    closeFX();
    if (GameWorld* const world = battle_screens::host()) {
        if (world->viewAttack) {
            world->viewAttack->closeFX();
        }
        if (world->viewAttackMsg) {
            world->viewAttackMsg->closeFX();
        }
        if (world->viewAttackHero) {
            world->viewAttackHero->closeFX();
        }
    }
}
