/*
 * Exercises the player state's troop housings: placing soldiers, measuring space, deploying,
 * showing them on the scene and posting changes. Tests fill the housings by hand through the
 * fixture, call the state, then read back entries, totals, scene calls or queued requests. A
 * housing's changed flag links the steps: adding or removing a soldier sets it, and posting sends
 * the flagged housings and clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmyFixture.h"

namespace {

using army_test::ArmyTest;
using Strings = std::vector<std::string>;

class TroophousingTest : public ArmyTest {};

// Used space and capacity are added up from the first housing on, and the unit goes where the sums
// leave room. With 8 and 9 of 10 and a space of 3, 8 + 3 exceeds 10, but 17 + 3 fits into 20. The
// second housing is chosen and ends at 12, above its own capacity of 10.
TEST_F(TroophousingTest, ASoldierGoesToTheFirstHousingWhereTheRunningTotalsLeaveRoom) {
    struct Case {
        const char* what;
        std::vector<int> capacities;
        std::vector<int> housedUnits;  // of 10101, space 1
        int unit;
        int chosen;  // -1: none
        int usedAfter;
    };
    const Case cases[] = {
        // The first lends its free space to the running totals.
        {"8 and 9 of 10 each: space 3 goes into the second", {10, 10}, {8, 9}, 10301, 1, 12},
        {"room in the first", {10, 10}, {5, 0}, 10301, 0, 8},
        {"8 and 10 of 10 each: space 3 fits nowhere", {10, 10}, {8, 10}, 10301, -1, 0},
        {"no such unit", {10}, {0}, 10199, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one state, so housings of the previous case would otherwise enter the
        // sums.
        state().m_troophousings.clear();
        for (std::size_t i = 0; i < c.capacities.size(); ++i) {
            housing(static_cast<int>(i), c.capacities[i]);
            if (c.housedUnits[i] > 0) {
                housed(static_cast<int>(i)).entries.push_back({10101, c.housedUnits[i], 1});
            }
        }
        EXPECT_EQ(state().addSoldier(c.unit, nullptr, 0), c.chosen >= 0);
        for (std::size_t i = 0; i < c.capacities.size(); ++i) {
            const int index = static_cast<int>(i);
            EXPECT_EQ(housed(index).changed, index == c.chosen) << index;
            if (index == c.chosen) {
                int used = 0;
                int capacity = 0;
                state().getTroophousing(index, used, capacity);
                EXPECT_EQ(used, c.usedAfter);
            }
        }
    }
}

TEST_F(TroophousingTest, UsedSpaceAndFullnessOfAHousing) {
    housing(0, 10);
    housing(1, 10);
    housed(0).entries.push_back({10101, 8, 1});
    housed(1).entries.push_back({10301, 3, 3});
    housed(1).entries.push_back({10101, 1, 1});
    int used = 0;
    int capacity = 0;
    state().getTroophousing(1, used, capacity);
    EXPECT_EQ(used, 10);
    EXPECT_EQ(capacity, 10);
    EXPECT_TRUE(state().isFullTroophousing(1));
    EXPECT_FALSE(state().isFullTroophousing(0));
    EXPECT_FALSE(state().isFullTroophousing(5)) << "no such housing";
    // The outputs still hold 10 and 10 from the first call; an unknown housing must overwrite them
    // with 0.
    state().getTroophousing(5, used, capacity);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(capacity, 0);
    // This adds up space, not heads: 8 x 1 + 3 x 3 + 1 x 1 = 18, though only 12 soldiers are
    // housed.
    EXPECT_EQ(state().countSoldierNums(), 18);
}

// Space per soldier comes from the unit table and not from the entry, which is why the four of
// 10199 add nothing despite their stored space of 1. The two queued 10501 add 2 x 2 = 4. Capacity
// is 10 + 15 from the housings alone; the barracks' 20 each stay out of it.
TEST_F(TroophousingTest, ArmySpaceCountsHousedAndQueuedSoldiersByTheUnitTable) {
    housing(0, 10);
    housing(1, 15);
    housed(0).entries.push_back({10401, 1, 5});
    housed(1).entries.push_back({10101, 3, 1});
    housed(1).entries.push_back({10199, 4, 1});  // no row: counts nothing
    barracks(0, 20);
    barracks(1, 20);
    queue(0).entries.push_back({10501, 2, 60});
    queue(1).entries.push_back({10101, 1, 20});
    state().refurbishSoldierNums();
    EXPECT_EQ(state().m_housingCapacity, 25);
    EXPECT_EQ(state().m_housingUsed, 5 + 3 + 4 + 1);
}

TEST_F(TroophousingTest, ADeployedSoldierLeavesTheFirstHousingHoldingItsId) {
    housing(0, 10);
    housing(1, 10);
    housed(0).entries.push_back({10401, 1, 5});
    housed(1).entries.push_back({10101, 2, 1});
    state().delSoldierFromTroophousing(10101);
    EXPECT_EQ(housed(1).entries[0].count, 1);
    EXPECT_TRUE(housed(1).changed);
    EXPECT_FALSE(housed(0).changed);
    state().delSoldierFromTroophousing(10401);
    // An entry whose count drops to 0 is removed, not kept with a zero.
    EXPECT_TRUE(housed(0).entries.empty());
    state().delSoldierFromTroophousing(10201);  // housed nowhere
    // Used space is brought up to date by the removals themselves: one 10101 of space 1 is left.
    EXPECT_EQ(state().m_housingUsed, 1);
}

TEST_F(TroophousingTest, LoadingABaseShowsEachHousingsSoldiersThenTheHeroes) {
    housing(0, 10);
    housing(1, 10);
    housed(0).entries.push_back({10101, 2, 1});
    state().onAddOtherTroophousing(4, 20);
    state().m_otherTroophousings.at(4).entries.push_back({10201, 3, 1});

    state().onInitTroophousingSoldier();
    state().onInitOtherTroophousingSoldier();
    state().onRefurbishTroophousingHero();
    // Showing the own base clears the scene's soldiers first, while showing the opponent's does
    // not, so the own base has to come first for both to remain visible. Refreshing the heroes
    // clears and redraws heroes only.
    EXPECT_EQ(scene.calls, (Strings{"clear soldiers", "housing 0 own 10101x2", "housing 1 own", "heroes own",
                                    "housing 4 opponent 10201x3", "heroes opponent", "clear heroes", "heroes own"}));
    state().m_armyScene = nullptr;
    state().onInitTroophousingSoldier();  // nothing to show on
}

TEST_F(TroophousingTest, ChangedHousingsArePostedWholeOnce) {
    housing(0, 10);
    housing(1, 10);
    housed(1).entries.push_back({10101, 2, 1});
    housed(1).entries.push_back({10401, 1, 5});
    housed(1).changed = true;
    state().onRefurbishAllTroophousing();
    // The request carries the housing's full content, not the difference: nums is the number of
    // entries, 2 here, and each entry follows as a numbered pid and num pair. Housing 0 is not
    // flagged and is left out.
    EXPECT_EQ(sent(), (Strings{"buildingctrl2.php?ctrl=11&troophousingid=1&maxnums=10&nums=2&msgnums=1"
                               "&pid0=10101&num0=2&pid1=10401&num1=1"}));
    EXPECT_FALSE(housed(1).changed);
    state().onRefurbishAllTroophousing();
    EXPECT_EQ(sent().size(), 1u) << "posted once";
}

}  // namespace
