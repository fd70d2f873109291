/*
 * Covers research from its start to the soldiers it changes. The state keeps one record, m_lab,
 * with an entry per kind made of the target level and the seconds left; 0 seconds means the level
 * is reached. Starting a research pays grain and posts the record, while frames or gems bring the
 * seconds down. Completion then has to reach the player's levels, the housed and queued soldiers,
 * the scene and the server. The tests write the record through research() and advance it by direct
 * calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ArmyFixture.h"
#include "fort/hub/NotifyIds.h"

namespace {

using army_test::ArmyTest;
using Strings = std::vector<std::string>;

class LaboratoryTest : public ArmyTest {
protected:
    // The laboratory record with those (target, seconds left) entries.
    void research(const std::vector<std::pair<int, int>>& entries) {
        // A fresh record also drops the gathered milliseconds and the changed mark of the case
        // before.
        state().m_lab = fort::SoldierUpgradeInfo{};
        for (const auto& [id, left] : entries) {
            state().addSoldierUpgradeInfo(id, left);
        }
    }
    int secondsLeft(int entry) { return state().m_lab.times[static_cast<std::size_t>(entry)]; }
};

// A target is accepted when it is one above the kind's completed level; a kind without an entry
// counts as level 1, so 10102 may start at once. The entry is reused and not added to, which is
// why the count stays 1. A refusal leaves both grain and entry alone, and with too little grain
// the shortfall is reported: 2000 - 1500 = 500.
TEST_F(LaboratoryTest, ResearchStartsOnlyForTheNextLevelOfAnIdleKindAndIsPaidInGrain) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> before;
        int grain;
        int target;
        int result;
        int missing;
        int grainAfter;
        int entryId;  // the record's entry of the kind afterwards
        int entryLeft;
    };
    const Case cases[] = {
        {"the level after a completed one", {{10102, 0}}, 5000, 10103, 1, 0, 3000, 10103, 7200},
        {"a first research of its kind", {}, 5000, 10102, 1, 0, 4500, 10102, 3600},
        {"two levels up", {{10101, 0}}, 5000, 10103, 0, 0, 5000, 10101, 0},
        {"the kind is still researching", {{10102, 50}}, 5000, 10103, 0, 0, 5000, 10102, 50},
        {"grain short", {{10102, 0}}, 1500, 10103, -4, 500, 1500, 10102, 0},
        {"no such level", {{10103, 0}}, 5000, 10104, 0, 0, 5000, 10103, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        research(c.before);
        state().m_myInfo.maxOil = 20000;  // a start recounts the base, which has no storage
        state().m_myInfo.oil = c.grain;
        int missing = 0;
        EXPECT_EQ(state().addUpgradeSoldier(c.target, missing), c.result);
        EXPECT_EQ(missing, c.missing);
        EXPECT_EQ(state().m_myInfo.oil, c.grainAfter);
        ASSERT_EQ(state().m_lab.count, 1);
        EXPECT_EQ(state().m_lab.ids[0], c.entryId);
        EXPECT_EQ(secondsLeft(0), c.entryLeft);
    }
}

TEST_F(LaboratoryTest, AStartedResearchIsPaidAndPostedWhole) {
    // The started kind stands second on purpose: the post must carry the completed 10202 as well
    // and keep the order of the record.
    research({{10202, 0}, {10102, 0}});
    state().m_msgNums = 0;
    int missing = 0;
    ASSERT_EQ(state().addUpgradeSoldier(10103, missing), 1);
    const Strings all = sent();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], "buildingctrl2.php?ctrl=12&m0=0&m1=0&m2=2000&msgnums=1");
    // The current time follows here and is not compared; the entries after it are looked for
    // separately.
    EXPECT_EQ(all[1].rfind("soldierupgradectrl.php?ctrl=3&nums=2&offtime=0&msgnums=2&curtime=", 0), 0u) << all[1];
    EXPECT_NE(all[1].find("&soldier0=10202&lasttime0=0&soldier1=10103&lasttime1=7200"), std::string::npos) << all[1];
    EXPECT_FALSE(state().m_lab.changed);
}

// The record has room for ten kinds. The eleventh, 11102, is dropped without replacing anything,
// so the last entry stays kind 110.
TEST_F(LaboratoryTest, AnEleventhKindIsNotEntered) {
    for (int kind = 101; kind <= 111; ++kind) {
        state().addSoldierUpgradeInfo(kind * 100 + 2, 60);
    }
    EXPECT_EQ(state().m_lab.count, 10);
    EXPECT_EQ(state().m_lab.ids[9], 11002);
    EXPECT_EQ(state().countSoldierUpgradeNums(), 10);
}

// A second is taken off only when more than 1000 ms have gathered, unlike the barracks queue,
// where exactly 1000 is enough. 700 + 400 gives one second and leaves 100; 600 + 400 gives none
// and keeps all 1000.
TEST_F(LaboratoryTest, FramesCountWholeSecondsOnceMoreThanOneSecondHasGathered) {
    struct Case {
        int gathered;
        int frameMs;
        int left;
        int gatheredAfter;
    };
    const Case cases[] = {
        {700, 400, 499, 100},
        {600, 400, 500, 1000},  // exactly 1000 ms does not count yet
        {0, 2500, 498, 500},
        {0, 16, 500, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gathered);
        research({{10102, 500}});
        state().m_lab.remainMs = c.gathered;
        fort::Building& laboratory = show(addRecord(30301, 2));
        state().onRefurbishLabMS(c.frameMs, &laboratory);
        EXPECT_EQ(secondsLeft(0), c.left);
        // The building's countdown is checked just in the cases where a second was counted.
        if (c.left < 500) {
            EXPECT_EQ(laboratory.totalSecs, 3600) << "the researched level's hours";
            EXPECT_EQ(laboratory.remainSecs, c.left);
        }
        EXPECT_EQ(state().m_lab.remainMs, c.gatheredAfter);
    }
    research({{10102, 500}});
    state().m_gameMode = fort::LogicInfo::kModeVisit;
    state().onRefurbishLabMS(5000, nullptr);
    EXPECT_EQ(secondsLeft(0), 500) << "only the own base researches";
}

TEST_F(LaboratoryTest, AResearchThatCompletesTurnsHousedAndQueuedSoldiersIntoTheNewLevel) {
    housing(0, 10);
    // The third number is the space one soldier takes; in the queue entries below it is the
    // training time of one unit.
    housed(0).entries.push_back({10101, 3, 1});
    housed(0).entries.push_back({10301, 1, 3});
    barracks(0, 20);
    queue(0).entries.push_back({10201, 1, 25});
    queue(0).entries.push_back({10101, 2, 20});
    fort::Building& laboratory = show(addRecord(30301, 2));
    scene.laboratory = &laboratory;
    research({{10102, 2}});
    state().m_msgNums = 0;

    int frames = 0;
    // The limit of 1000 ends the loop if the research never completes, and the frame count below
    // then fails.
    while (state().getCurUpgradeSoldier() != -1 && frames < 1000) {
        state().onRefurbishLabMS(kFrameMs, &laboratory);
        ++frames;
    }
    // The first second is taken at frame 63 (1008 ms), leaving 8. After 62 more frames exactly
    // 1000 ms have gathered, which is not yet enough, so the second one falls at frame 126.
    EXPECT_EQ(frames, 126) << "2 s counted once 2016 ms have gathered";
    EXPECT_EQ(laboratory.totalSecs, 0) << "the countdown is gone";
    EXPECT_EQ(state().getMySoldierLevel(10101), 10102);
    EXPECT_EQ(scene.calls, (Strings{"upgrade 10102"}));
    EXPECT_EQ(housed(0).entries[0].soldierId, 10102);
    EXPECT_EQ(housed(0).entries[1].soldierId, 10301);
    EXPECT_EQ(queue(0).entries[0].soldierId, 10201);
    EXPECT_EQ(queue(0).entries[1].soldierId, 10102);
    EXPECT_TRUE(queue(0).changed) << "the barracks posts it with its next step";
    EXPECT_EQ(notes.ids, (std::vector<int>{fort::NotifyId::MoneyChanged}));
    const Strings all = sent();
    // The laboratory and the housing are posted at once, in that order. The queue has changed too
    // but is not among these requests.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0].find("soldierupgradectrl.php?ctrl=3&nums=1&"), std::string::npos) << all[0];
    EXPECT_NE(all[0].find("&soldier0=10102&lasttime0=0"), std::string::npos) << all[0];
    EXPECT_EQ(all[1], "buildingctrl2.php?ctrl=11&troophousingid=0&maxnums=10&nums=2&msgnums=2"
                      "&pid0=10102&num0=3&pid1=10301&num1=1");
}

// 481 s are two full 240 s and a started third, so 3 gems; 480 s are exactly 2. With nothing
// running the call succeeds and costs nothing.
TEST_F(LaboratoryTest, FinishingForGemsCostsOneGemPerStartedFourMinutes) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> entries;
        int gems;
        int result;
        int gemsAfter;
    };
    const Case cases[] = {
        {"481 s", {{10102, 481}}, 10, 0, 7},
        {"480 s", {{10102, 480}}, 10, 0, 8},
        {"one gem short", {{10102, 481}}, 2, 1, 2},
        {"nothing running", {{10102, 0}}, 10, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        research(c.entries);
        state().m_myInfo.gem = c.gems;
        // With the scene attached, the remaining time comes back through
        // SceneLog::onFastUpgradeSoldier; it passes a null laboratory here, as none was set.
        EXPECT_EQ(state().fastSoldierUpgrade(), c.result);
        EXPECT_EQ(state().m_myInfo.gem, c.gemsAfter);
        EXPECT_EQ(state().getCurUpgradeSoldier(), c.result == 0 ? -1 : 10102);
    }
    research({{10102, 481}});
    state().m_armyScene = nullptr;  // no map: the research still completes
    EXPECT_EQ(state().fastSoldierUpgrade(), 0);
    EXPECT_EQ(state().getCurUpgradeSoldier(), -1);
}

TEST_F(LaboratoryTest, TheLevelsOfThePlayerFollowTheRecord) {
    // One entry for each outcome: 10105 is running, so the player has 10104; 10203 is complete and
    // counts as it is; 10301 is running but has no level below it.
    research({{10105, 100}, {10203, 0}, {10301, 50}});
    state().onMyRefurbishSoldierLevel();
    // The lookup goes by kind and ignores the level in the id asked for, so any id from 101xx
    // gives the same answer.
    EXPECT_EQ(state().getMySoldierLevel(10199), 10104) << "the level below the one researched";
    EXPECT_EQ(state().getSoldierlevel(0), 4);
    EXPECT_EQ(state().getMySoldierLevel(10201), 10203) << "a completed level";
    EXPECT_EQ(state().getMySoldierLevel(10399), 10301) << "a first level is stored as it is";
    EXPECT_EQ(state().getMySoldierLevel(10402), 10401) << "no slot";
    EXPECT_EQ(state().getSoldierlevel(3), 1);
    // Only the completed level is announced to the scene; the two still running are not.
    EXPECT_EQ(scene.calls, (Strings{"upgrade 10203"}));
    // The highest level comes from the unit table and not from the player: kind 101 has three
    // rows, even though the player's level above is 4. An index whose kind has no rows gives 0.
    EXPECT_EQ(state().getSoldierMaxLevel(0), 3);
    EXPECT_EQ(state().getSoldierMaxLevel(1), 1);
    EXPECT_EQ(state().getSoldierMaxLevel(9), 0);
}

TEST_F(LaboratoryTest, ALevelTakesTheSlotOfItsKindOrTheFirstFreeOne) {
    // A reference into the state, so the assignments below set the player's levels directly. 0
    // marks a free slot.
    std::array<int, 10>& slots = state().m_myInfo.soldierLevels;
    slots = {10102, 0, 10305, 0, 0, 0, 0, 0, 0, 0};
    // The slot is found by kind alone, so even a lower level replaces the stored one: 10305
    // becomes 10303. Kind 105 has no slot yet and takes the first free one, index 1.
    state().chgMySoldierLevel(10303);
    state().chgMySoldierLevel(10501);
    EXPECT_EQ(slots, (std::array<int, 10>{10102, 10501, 10303, 0, 0, 0, 0, 0, 0, 0}));
    slots = {10101, 10201, 10301, 10401, 10501, 10601, 10701, 10801, 10901, 11001};
    state().chgMySoldierLevel(11101);
    EXPECT_EQ(slots[9], 11001) << "no free slot";
}

}  // namespace
