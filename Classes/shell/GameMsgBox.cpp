/*
 * Carries out the actions behind message boxes by passing each one to whatever owns it: the map
 * scene, the player state, the clan and card managers, the HTTP client or the current GameWorld.
 * Nothing is stored here; selections such as the soldier being researched or the hero chosen in
 * the shop are read from those singletons when the action runs. Where GameWorld is used directly,
 * the world and its dialog pointers are checked first, since either may be absent.
 */
#include "shell/GameMsgBox.h"

#include "CAppPlatform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "fort/building/Building.h"
#include "fort/card/CardInfo.h"
#include "fort/card/CardMgr.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "screens/battle/BattleLogRows.h"
#include "screens/base/LabUI.h"
#include "screens/base/ViewShop.h"
#include "shell/BootScene.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"

namespace {

fort::LogicInfo& state() {
    return fort::LogicInfo::getSingleton();
}

fort::PlayerScene& scene() {
    return fort::PlayerScene::getSingleton();
}

}  // namespace

// ----- the map scene -----------------------------------------------------------------

fort::Building* GameMsgBox::curBuilding() const { return scene().curBuilding; }
// A null building counts as having no record, so callers need not test the pointer first.
bool GameMsgBox::hasRecord(const fort::Building* building) const { return building && building->record; }
fort::Building* GameMsgBox::fastestBuilding(int& gems) const { return state().countFastBuildingGem(gems); }
int GameMsgBox::curBuildingGems() const { return state().countCurBuildingGem(); }
int GameMsgBox::wallLinePrice() const { return scene().getUpdateWallPrice_line(); }
void GameMsgBox::upgradeWallLine() { scene().updateWall_Line(); }
void GameMsgBox::deselect() { scene().onBuildingSelect(false, nullptr); }

// ----- the player state -------------------------------------------------------------

bool GameMsgBox::buyGold(int gems) { return state().getGoldEx(gems) == 1; }
// Only a result of exactly 1 counts as bought; any other code is reported as false.
bool GameMsgBox::buyOil(int gems) { return state().getOilEx(gems) == 1; }
int GameMsgBox::upLevel(fort::Building* building, int& missing) { return state().upLevel(building, missing); }
int GameMsgBox::buildBuilding(fort::Building* building, int& missing) {
    return state().buildBuilding(building, missing);
}
int GameMsgBox::removeBuilding(fort::Building* building, int& missing) {
    return state().removeBuilding(building, missing);
}
void GameMsgBox::fastBuilding(fort::Building* building) { state().fastBuilding(building); }
void GameMsgBox::cancelBuild(fort::Building* building) { state().cancelBuild(building); }
void GameMsgBox::researchSelectedSoldier() {
    fort::LogicInfo& player = state();
    int missing = 0;
    // Asks for the level after the current one, so a soldier at level 3 is sent as 4. The missing
    // amount is not passed on to the caller.
    player.addUpgradeSoldier(player.getMySoldierLevel(player.m_infoSoldierId) + 1, missing);
    // Cleared last, because the call above still needs the id to look up the level and to know
    // which soldier is meant.
    player.m_infoSoldierId = 0;
}

void GameMsgBox::stopAttack() { state().onStopAttack(false); }
int GameMsgBox::findGold() const { return state().getFindGold(); }
void GameMsgBox::findAttackUser() { state().findAttackUser(); }

// Returns false, with a warning in the log and no search started, when the entry has left the
// defence list.
bool GameMsgBox::attackBack(int logid) {
    // The box carries the log id, not a row: the list may have been refilled meanwhile.
    const fort::FightMsg* const log = battle_log::findLog(state().m_defenceLogs, logid);
    if (!log) {
        engine::logWarning("counter-attack on defence-log entry %d, which is no longer in the list", logid);
        return false;
    }
    // These are logs of attacks on the player, so the attacker's uid is the one to strike back at.
    state().findAttackUserFC(log->score.attacker.uid, log->logid);
    return true;
}

void GameMsgBox::stopReplay() { state().stopReplay(); }
void GameMsgBox::goHome() { state().goHome(false, false); }

void GameMsgBox::leaveClan() {
    fort::ClanMgr& clans = fort::ClanMgr::getSingleton();
    // The clan's leader dissolves it, while any other member just leaves.
    if (clans.m_myClan.clanleader == state().m_myInfo.uid) {
        clans.dismiss();
    } else {
        clans.leave();
    }
}

// Buys the hero selected in the shop with the currency its card names. The request is sent and the
// price is taken off the local balance straight away, without waiting for an answer.
void GameMsgBox::buyChosenHero() {
    fort::CardMgr& cards = fort::CardMgr::getSingleton();
    const fort::CardInfo* const card = cards.getNode(cards.m_shopCardId);
    if (!card) {
        return;
    }
    constexpr int kGems = 0;
    constexpr int kMerit = 3;
    // The balance must cover the full price, and an exact match is enough: 30 held at a cost of 30
    // leaves 0.
    if (card->costtype == kMerit && cards.m_hun >= card->cost) {
        fort::HttpClient::getSingleton().buyhero(card->heroid);
        cards.m_hun -= card->cost;
    } else if (card->costtype == kGems && state().m_myInfo.gem >= card->cost) {
        fort::HttpClient::getSingleton().buyhero(card->heroid);
        state().chgGem(-card->cost);
    } else {
        // Too little of the currency, or a cost type other than these two, ends here with nothing
        // sent, nothing deducted and no notification.
        return;
    }
    // Reached only after a deduction, so listeners read the reduced balance.
    fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::MoneyChanged);
}

void GameMsgBox::buyStamina() { fort::HttpClient::getSingleton().buyTili(); }

// ----- the application ----------------------------------------------------------------

void GameMsgBox::quit() {
    engine::logInfo("exit");
    state().resetAll();
    engine::Director::instance().end();
    CAppPlatform::close();
}

void GameMsgBox::endApplication() { engine::Director::instance().end(); }
// Makes the same two boot scene calls as a trip to the background and back, one right after the
// other.
void GameMsgBox::restartBoot() {
    BootScene::pause();
    BootScene::show();
}

// ----- screens ---------------------------------------------------------------------------

void GameMsgBox::showShop(int category) {
    // The world's method is passed as a member pointer with its argument, so the lookup of the
    // current world stays in one place.
    GameWorld::onCurrent(&GameWorld::showShop, category);
}

// Each dialog is hidden only if it is open, so this works with both, one or neither on screen.
void GameMsgBox::closeCardDialogs() {
    if (GameWorld* const world = GameWorld::current()) {
        if (world->skillCZUI) {
            world->hideSkillCZUI();
        }
        if (world->lotteryUI) {
            world->hideLotteryUI();
        }
    }
}

void GameMsgBox::hideFightUI() {
    GameWorld::onCurrent(&GameWorld::hideFightUI);
}

void GameMsgBox::showScoreUI() {
    GameWorld::onCurrent(&GameWorld::showScoreUI);
}

void GameMsgBox::hideAttackUI() {
    GameWorld::onCurrent(&GameWorld::hideAttackUI);
}

void GameMsgBox::showChgScene(int mode) {
    GameWorld::onCurrent(&GameWorld::showChgScene, mode);
}

void GameMsgBox::hideReplayUI() {
    GameWorld::onCurrent(&GameWorld::hideReplayUI);
}

void GameMsgBox::showMainUI() {
    GameWorld::onCurrent(&GameWorld::showMainUI);
}

// Refreshes the lab if it is open, then closes the level-up dialog. The soldier id is cleared even
// when there is no current world, so an old selection does not carry over.
void GameMsgBox::afterResearch() {
    GameWorld* const world = GameWorld::current();
    if (world && world->labUI) {
        world->labUI->refresh();
    }
    state().m_infoSoldierId = 0;
    if (world) {
        world->hidePlayerLevelUpUI();
    }
}

void GameMsgBox::refreshShopMoneyRows() {
    // Does nothing unless the shop is open in the current world.
    if (GameWorld* const world = GameWorld::current(); world && world->viewShop) {
        world->viewShop->updataShop1();
    }
}
void GameMsgBox::showOldMsg() { MainUI::showOldMsg(); }
