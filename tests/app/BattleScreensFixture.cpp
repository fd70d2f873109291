/*
 * Puts the player state where a battle screen expects to find it, so that a test can open the
 * screen without a server. The raid and stage set-ups write the opponent, the mode and the two
 * fight flags and then reset the battle on the map scene, so they come before the army, the screen
 * and the clocks. Scouting moves the map scene's command steps, while fighting moves the clock
 * kept in the player state. The record builders touch no state and hand back plain values.
 */
#include "app/BattleScreensFixture.h"

#include <utility>

#include "fort/hub/NotifyListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/TroophousingInfo.h"
#include "ui/UIImage.h"

namespace battle_test {

// Both stocks start below their caps, which leaves room for 100 more gold and 300 more oil, and
// 900 gold covers the 75 of a search.
BattleScreenTest::BattleScreenTest() {
    fort::UserInfo& me = state().m_myInfo;
    me.gold = 900;
    me.maxGold = 1000;
    me.oil = 700;
    me.maxOil = 1000;
    me.cup = 500;
    me.barrackLevel = 10;
    addRecord(20103);  // town-hall level 3: a search costs 75 gold
    state().m_myTownhallLevel = 3;
    state().m_housingUsed = 20;
}

void BattleScreenTest::raidHasCome() {
    fort::LogicInfo& player = state();
    player.m_gameMode = fort::LogicInfo::kModeRaid;
    player.m_fightStopped = false;
    player.m_fightBegun = false;
    player.m_otherInfo.uid = 20001;
    player.m_otherInfo.uname = "孙权";
    player.m_otherInfo.curlevel = 9;
    player.m_otherInfo.gold = 800;
    player.m_otherInfo.oil = 600;
    player.m_otherInfo.cup = 520;
    player.m_otherTownhallLevel = 3;
    fort::PlayerScene::getSingleton().resetBattle();
}

void BattleScreenTest::stageHasCome(int stageId) {
    fort::LogicInfo& player = state();
    player.m_stageId = stageId;
    // The id alone picks the mode: 999 is still a campaign stage, 1000 is already a defence stage.
    player.m_gameMode = stageId < 1000 ? fort::LogicInfo::kModeStage : fort::LogicInfo::kModeDefenceStage;
    player.m_fightStopped = false;
    player.m_fightBegun = false;
    // A fresh record drops whatever an earlier raid left in the opponent, such as its uid and its
    // stocks. The opponent's town-hall level is kept outside this record and stays as it was.
    player.m_otherInfo = fort::UserInfo{};
    player.m_otherInfo.uname = "守军";
    fort::PlayerScene::getSingleton().resetBattle();
}

void BattleScreenTest::setArmy(const std::vector<fort::FightSoldierInfo>& army) {
    state().m_fightSoldiers = army;
}

void BattleScreenTest::houseSoldiers(const std::vector<fort::FightSoldierInfo>& soldiers) {
    fort::TroophousingInfo housing;
    housing.index = 0;
    housing.capacity = 100;
    for (const fort::FightSoldierInfo& soldier : soldiers) {
        housing.entries.push_back({soldier.id, soldier.count});
    }
    // The whole housing in slot 0 is replaced, so a second call does not add to the first. The
    // counts are not held against the capacity of 100.
    state().m_troophousings[0] = housing;
}

void BattleScreenTest::scout(int ms) {
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    // Time moves in whole steps of 16 ms and is rounded up: scout(100) makes 7 steps, 112 ms in
    // all. Zero or less makes none.
    for (int done = 0; done < ms; done += 16) {
        scene.stepBattleCommands(16);
    }
}

void BattleScreenTest::beginFight() {
    state().beginFight();
}

void BattleScreenTest::fight(int ms) {
    state().advanceFightClock(ms);
}

fort::FightMsg BattleScreenTest::logRecord(int logid, const std::string& other, int cups) {
    fort::FightMsg entry;
    entry.logid = logid;
    // Only a gain of cups counts as a win, so 12 cups give two stars, while 0 or -4 give none.
    entry.star = cups > 0 ? 2 : 0;
    entry.battletime = 3 * 3600 + 600;
    entry.clientver = 1403210;
    entry.score.cup = cups;
    entry.score.gold = 1200;
    entry.score.oil = 450;
    entry.score.attacker = {7, "守城者", 0, 0, 6, 0, 500};
    entry.score.defender = {20001, other, 0, 0, 9, 0, 520};
    // The count must match the entries filled in below it.
    entry.score.kindCount = 2;
    entry.score.kinds[0] = {10101, 8};
    entry.score.kinds[1] = {10202, 5};
    return entry;
}

fort::FightMsg BattleScreenTest::raidOnMe(int logid, const std::string& attacker, int cups) {
    fort::FightMsg entry = logRecord(logid, attacker, cups);
    // Only the two sides change places. Cups, stars, loot and soldier kinds stay as logRecord set
    // them, so the sign of cups still decides the stars.
    std::swap(entry.score.attacker, entry.score.defender);
    return entry;
}

bool BattleScreenTest::seen(const engine::Node* node) {
    return node && node->isVisibleInTree();
}

// Taking the array by reference fixes its size at three when compiling. A null entry counts as not
// seen.
int BattleScreenTest::seenCount(UIImage* const (&images)[3]) {
    int count = 0;
    for (const UIImage* image : images) {
        count += seen(image) ? 1 : 0;
    }
    return count;
}

void BattleScreenTest::notify(int id) {
    fort::NotifyListenerMgr::getSingleton().onNotify(id);
}

}  // namespace battle_test
