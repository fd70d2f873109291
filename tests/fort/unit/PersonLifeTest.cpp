// Hit points on a small map: healing never overfills, damage empties a unit
// only in a real battle (or by a recorded finishing blow), a dead soldier
// leaves the map and a tomb on its even cell, a stun drops the unit's plans.
#include <gtest/gtest.h>

#include "UnitFixture.h"

namespace {

using fort::LogicInfo;
using fort::Person;
using unit_test::UnitTest;

class PersonLife : public UnitTest {};

TEST_F(PersonLife, HitPointsAreCappedAndOnlyRealBattlesEmptyAUnit) {
    initMap();
    struct Case {
        const char* what;
        int mode;
        int hpBefore;
        int delta;
        bool kill;
        int hpAfter;
        bool tomb;
    };
    const Case cases[] = {
        {"healing 90 of 100 by 30", LogicInfo::kModeRaid, 90, 30, false, 100, false},
        {"500 damage in a raid", LogicInfo::kModeRaid, 100, -500, false, 0, true},
        {"500 damage in a campaign stage", LogicInfo::kModeStage, 100, -500, false, 0, true},
        {"500 damage in the own base", LogicInfo::kModeHome, 100, -500, false, 1, false},
        {"a replay's recorded finishing blow", LogicInfo::kModeReplay, 100, -100, true, 0, true},
        // A replay is its raid again: its hits empty units too.
        {"a replay's hit without one", LogicInfo::kModeReplay, 100, -500, false, 0, true},
        {"a visit", LogicInfo::kModeVisit, 40, -50, false, 1, false},
    };
    int cell = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().m_gameMode = c.mode;
        cell += 4;
        Person& unit = spawn(10101, cell, 21, Person::kDefender);
        unit.setHP(c.hpBefore);
        unit.chgHP(c.delta, false, c.kill);
        EXPECT_EQ(unit.getHP(), c.hpAfter);
        EXPECT_EQ(unit.isEmptyHP(), c.hpAfter == 0);
        // The tomb stands on the cell with both coordinates made even.
        EXPECT_EQ(tombAt(cell - 1, 20), c.tomb);
        EXPECT_EQ(unit.placement == Person::Released, c.tomb) << "a dead soldier leaves the map";
        unit.chgHP(50, false, false);
        EXPECT_EQ(unit.getHP(), c.hpAfter == 0 ? 0 : std::min(c.hpAfter + 50, 100)) << "the dead are not healed";
    }
}

TEST_F(PersonLife, AHiddenOrReleasedUnitTakesNoDamage) {
    initMap();
    state().m_gameMode = LogicInfo::kModeRaid;
    Person& hidden = spawn(10101, 10, 10, Person::kDefender);
    hidden.setVisible(false);
    hidden.chgHP(-30, false, false);
    EXPECT_EQ(hidden.getHP(), 100);
    Person& gone = spawn(10101, 12, 10, Person::kDefender);
    gone.releaseFromScene();
    gone.chgHP(-30, false, false);
    EXPECT_EQ(gone.getHP(), 100);
}

TEST_F(PersonLife, AStunDropsThePathAndTheTarget) {
    addRecord(10301, 30, 30);
    initMap();
    state().m_gameMode = LogicInfo::kModeRaid;
    Person& unit = spawn(10101, 20, 20, Person::kAttacker, Person::Walk);
    unit.target = at(30, 30);
    unit.addPath(21, 21);
    unit.addPath(22, 22);
    unit.addBuff(fort::Slot::Coma, 1, 2000);
    EXPECT_TRUE(unit.path.empty());
    EXPECT_FALSE(unit.target);
    EXPECT_TRUE(unit.isComa());
    run(unit, 1000);
    EXPECT_EQ(unit.getLogicX(), 20) << "a stunned unit stands still";
}

}  // namespace
