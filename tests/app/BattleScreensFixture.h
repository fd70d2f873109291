#pragma once

// The battle screens over the base screens' fixture (a dialog host on the
// stage, the game's sheets and view strings, small tables): a battle is set
// up in the player state as its server messages leave it, and its clocks are
// moved by the map scene's own battle steps.

#include <string>
#include <vector>

#include "app/BaseScreensFixture.h"
#include "fort/battle/FightMsg.h"
#include "fort/battle/FightSoldierInfo.h"

class UIImage;

namespace battle_test {

using base_test::buttonsIn;
using base_test::shows;
using base_test::shownTextsIn;
using base_test::textsIn;

class BattleScreenTest : public base_test::BaseScreenTest {
protected:
    BattleScreenTest();

    // A raid on "孙权" (level 9, 800 gold and 600 grain on offer) has come.
    void raidHasCome();
    // A campaign stage or a defence stage of that id has come.
    void stageHasCome(int stageId);
    // The army still to deploy.
    void setArmy(const std::vector<fort::FightSoldierInfo>& army);
    // Soldiers in one troop housing, fielded by the barracks.
    void houseSoldiers(const std::vector<fort::FightSoldierInfo>& soldiers);

    // The map scene's command points of that much scouting, without a deploy.
    void scout(int ms);
    // The fight begun by a deploy and its clock moved on.
    void beginFight();
    void fight(int ms);

    // Battle-log records: the player's raid on another, another's raid on the player.
    static fort::FightMsg logRecord(int logid, const std::string& other, int cups);
    static fort::FightMsg raidOnMe(int logid, const std::string& attacker, int cups);

    // Whether the node and its ancestors are visible.
    static bool seen(const engine::Node* node);
    // How many of the images are seen.
    static int seenCount(UIImage* const (&images)[3]);
    // The notification hub's delivery of an id.
    static void notify(int id);
};

}  // namespace battle_test
