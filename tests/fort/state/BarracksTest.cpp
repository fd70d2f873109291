/*
 * Follows soldiers from the barracks queue to the troop housing, and the money and requests that
 * go with them. Adding and taking out change the queue and the grain or gems; time then reaches
 * the queue by frames, by a number of seconds passed directly, by catching up since the last
 * refresh, or by paying gems. Finished soldiers go to a housing with room, and when there is none
 * the m_housingFull flag stops the queue. A unit is announced to the scene when a building object
 * is passed along; otherwise it is just housed. Tests with a case table rebuild the queue for each
 * case, since the state carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ArmyFixture.h"
#include "fort/net/HttpClient.h"

namespace {

using army_test::ArmyTest;
using Strings = std::vector<std::string>;

class BarracksTest : public ArmyTest {};

// The limit looks at the space queued before the new unit, not at the sum. With 19 of 20 queued, a
// unit of space 5 is still taken and the queue ends at 24; with 20 of 20 even the smallest is
// turned away.
TEST_F(BarracksTest, QueueingChargesTheTrainingPriceWhileTheSpaceAlreadyQueuedIsBelowTheCapacity) {
    struct Case {
        const char* what;
        int queued;  // units of 10101 (space 1) in the queue first
        int grain;
        int unit;
        // The result alone does not tell whether a unit was bought: 0 stands both for one more of
        // a queued kind and for nothing taken. Grain and space settle it. -4 means too little
        // grain, and nothing changes.
        int result;
        int grainAfter;
        int spaceAfter;  // housing space queued afterwards
    };
    const Case cases[] = {
        {"19 of 20 takes one of space 5", 19, 1000, 10401, 1, 750, 24},
        {"20 of 20 takes nothing", 20, 1000, 10401, 0, 1000, 20},
        {"grain short", 0, 249, 10401, -4, 249, 0},
        {"one more of a queued kind", 1, 1000, 10101, 0, 975, 2},
        {"no such unit", 0, 1000, 10199, 0, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().m_barracks.clear();
        barracks(0, 20);
        if (c.queued > 0) {
            // Entered directly, so these units cost no grain. It also means the used space has to
            // be recounted below before it can be compared.
            queue(0).entries.push_back({10101, c.queued, 20});
        }
        state().m_myInfo.oil = c.grain;
        EXPECT_EQ(state().addSoldier2Barrack(0, c.unit), c.result);
        EXPECT_EQ(state().m_myInfo.oil, c.grainAfter);
        state().refurbishSoldierNums();
        EXPECT_EQ(state().m_housingUsed, c.spaceAfter);
    }
    // An unknown queue answers 1 as well, but the grain left by the last case stays as it was.
    EXPECT_EQ(state().addSoldier2Barrack(7, 10101), 1) << "no such queue";
    EXPECT_EQ(state().m_myInfo.oil, 1000);
}

TEST_F(BarracksTest, AnEmptyQueueStartsWithTheFirstUnitsTrainingTime) {
    barracks(0, 20);
    // Time left over from before the queue had anything in it. The first unit must clear it and
    // restart refreshTime, or the next catch-up would credit 30 s that nobody trained.
    queue(0).offTime = 30;
    ASSERT_EQ(state().addSoldier2Barrack(0, 10401), 1);
    EXPECT_EQ(queue(0).lastTime, 120);
    EXPECT_EQ(queue(0).offTime, 0);
    EXPECT_EQ(queue(0).refreshTime, static_cast<int>(kNow));
    EXPECT_TRUE(queue(0).changed);
    ASSERT_EQ(state().addSoldier2Barrack(0, 10101), 1);
    EXPECT_EQ(queue(0).lastTime, 120) << "the head keeps its time";
}

TEST_F(BarracksTest, TakingOutRefundsOnlyQueuedSoldiersAndAnEmptiedHeadGivesWayToTheNext) {
    barracks(0, 20);
    state().addSoldier2Barrack(0, 10401);
    state().addSoldier2Barrack(0, 10101);
    state().addSoldier2Barrack(0, 10101);
    queue(0).lastTime = 50;  // the head has trained for 70 s
    // Read after the purchases, so the sums below are made of refunds alone.
    const int grain = state().m_myInfo.oil;

    state().delSoldier2Barrack(0, 10101);
    EXPECT_EQ(queue(0).entries.size(), 2u);
    EXPECT_EQ(queue(0).entries[1].count, 1);
    EXPECT_EQ(queue(0).lastTime, 50) << "the head keeps its progress";

    // The refund is the full 250 although the unit had already trained for 70 of its 120 s. Its
    // progress is lost and does not pass to the next entry.
    state().delSoldier2Barrack(0, 10401);
    ASSERT_EQ(queue(0).entries.size(), 1u);
    EXPECT_EQ(queue(0).entries[0].soldierId, 10101);
    EXPECT_EQ(queue(0).lastTime, 20) << "the new head starts from its full time";
    EXPECT_EQ(state().m_myInfo.oil, grain + 25 + 250);

    state().delSoldier2Barrack(0, 10201);  // never queued: no refund
    state().delSoldier2Barrack(0, 10101);
    EXPECT_TRUE(queue(0).entries.empty());
    EXPECT_EQ(queue(0).lastTime, 0);
    EXPECT_EQ(state().m_myInfo.oil, grain + 25 + 250 + 25);
    EXPECT_EQ(state().m_housingUsed, 0);
}

// While the screen is open the charges are only added up; closing posts the queue and then one sum
// for the money. Three at 25 with one taken out gives 75 - 25 = 50. When the sum is zero no money
// request goes out, yet the queue is still posted because it was touched.
TEST_F(BarracksTest, ClosingTheScreenPostsTheChangedQueueAndSettlesEachMoneyOnce) {
    struct Case {
        const char* what;
        Strings queueIds;  // queued in order
        Strings takenOut;
        Strings requests;  // after the queue's own post
    };
    const Case cases[] = {
        {"three at 25 grain, one taken out", {"10101", "10101", "10101"}, {"10101"},
         {"buildingctrl2.php?ctrl=12&m0=0&m1=0&m2=50&msgnums=2"}},
        {"a unit paid in gems", {"10501"}, {}, {"buildingctrl2.php?ctrl=12&m0=10&m1=0&m2=0&msgnums=2"}},
        {"queued and taken out again", {"10101"}, {"10101"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fort::HttpClient::getSingleton().resetRequests();
        // Fixes the message numbers: the queue's post takes 1, so the money request must carry 2.
        state().m_msgNums = 0;
        state().m_barracks.clear();
        barracks(0, 20);
        // Opening has to reset this sum, or the 999 would show up in the posted grain.
        state().m_barrackOilDelta = 999;  // left over from an earlier screen
        state().onOpenBarrack(0);
        for (const std::string& id : c.queueIds) {
            state().addSoldier2Barrack(0, std::stoi(id));
        }
        for (const std::string& id : c.takenOut) {
            state().delSoldier2Barrack(0, std::stoi(id));
        }
        state().onCloseBarrack(0);
        const Strings all = sent();
        // Stops the test here if nothing was sent, because front() and begin() + 1 below need at
        // least one request.
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front().rfind("buildingctrl2.php?ctrl=10&barrackid=0&", 0), 0u) << all.front();
        EXPECT_EQ(Strings(all.begin() + 1, all.end()), c.requests);
        EXPECT_FALSE(queue(0).changed);
    }
}

// The fourth unit joins the existing 10101 entry instead of going behind 10201. The queue is
// therefore three of 10101 and then one of 10201, finishing after 20, 40, 60 and 85 s. Housing 0
// has room for two, so the third soldier goes to housing 1.
TEST_F(BarracksTest, AQueueOfMixedKindsTrainsInOrderOverGameTimeAndEachSoldierWalksToAHousingWithRoom) {
    fort::Building& building = barracks(0, 20, 30, 31);
    housing(0, 2);
    housing(1, 10);
    for (const int id : {10101, 10101, 10201, 10101}) {
        state().addSoldier2Barrack(0, id);
    }
    // Seconds are counted once more than 999 ms have gathered in 16 ms
    // frames: second n at the first frame whose time reaches n x 1000 ms.
    runFrames(building, 66000);
    EXPECT_EQ(timed, (Strings{
                         "20000 trained 10101 from 30,31 to housing 0",
                         "40000 trained 10101 from 30,31 to housing 0",
                         "60000 trained 10101 from 30,31 to housing 1",
                     }));
    EXPECT_EQ(queue(0).entries.size(), 1u);
    EXPECT_EQ(queue(0).entries[0].soldierId, 10201);
    EXPECT_EQ(queue(0).lastTime, 25 - 6);
    EXPECT_EQ(building.totalSecs, 25) << "the barracks counts the head down";
    EXPECT_EQ(building.remainSecs, 19);
    runFrames(building, 20000);
    // 85000 ms is not a multiple of 16: frame 5312 ends at 84992 and frame 5313 at 85008, where
    // the 85th second is counted.
    EXPECT_EQ(timed.back(), "85008 trained 10201 from 30,31 to housing 1");
    EXPECT_TRUE(queue(0).entries.empty());
    EXPECT_EQ(building.totalSecs, 0);
    EXPECT_EQ(building.remainSecs, 0);
    // Entries count kinds, not soldiers: housing 0 holds two of 10101 in one entry, housing 1 one
    // each of 10101 and 10201.
    EXPECT_EQ(housed(0).entries.size(), 1u);
    EXPECT_EQ(housed(1).entries.size(), 2u);
    EXPECT_EQ(state().m_housingUsed, 4);
}

TEST_F(BarracksTest, SoldiersFinishedInOneUpdateWalkOutOneSecondApart) {
    fort::Building& building = barracks(0, 20, 5, 6);
    housing(0, 10);
    state().addSoldier2Barrack(0, 10101);
    state().addSoldier2Barrack(0, 10101);
    state().addSoldier2Barrack(0, 10101);
    // 45 s cover two units of 20 s and 5 s of the third, which leaves 15. The first soldier walks
    // out at once and the second waits in m_pendingSpawns, so that they do not leave on top of
    // each other.
    EXPECT_EQ(state().onRefurbishBarrack(0, 45, &building), 1);
    EXPECT_EQ(queue(0).entries[0].count, 1);
    EXPECT_EQ(queue(0).lastTime, 15);
    EXPECT_EQ(scene.calls, (Strings{"trained 10101 from 5,6 to housing 0"}));
    ASSERT_EQ(state().m_pendingSpawns.size(), 1u);
    EXPECT_EQ(state().m_pendingSpawns[0].delayMs, 1000);
    // The wait ends when the full 1000 ms are used up: 999 are not enough, and one more releases
    // the soldier.
    state().onProc_AddSoldier(999);
    EXPECT_EQ(scene.calls.size(), 1u);
    state().onProc_AddSoldier(1);
    EXPECT_EQ(scene.calls.back(), "trained 10101 from 5,6 to housing 0");
    EXPECT_TRUE(state().m_pendingSpawns.empty());
}

TEST_F(BarracksTest, AFullHousingHoldsTheQueueUntilAHousingIsCompleted) {
    fort::Building& building = barracks(0, 20);
    housing(0, 2);
    for (int i = 0; i < 3; ++i) {
        state().addSoldier2Barrack(0, 10101);
    }
    // 100 s would be enough for all three units, but there is room for two. They use 40 s; the
    // remaining 60 are dropped and not credited to the third.
    EXPECT_EQ(state().onRefurbishBarrack(0, 100, &building), 0);
    EXPECT_EQ(state().m_housingFull, 1);
    ASSERT_EQ(queue(0).entries.size(), 1u);
    EXPECT_EQ(queue(0).entries[0].count, 1);
    EXPECT_EQ(queue(0).lastTime, 20) << "the unit without room keeps its full time";
    EXPECT_FALSE(queue(0).changed) << "posted";

    runFrames(building, 60000);
    EXPECT_EQ(queue(0).entries[0].count, 1) << "no frame advances a blocked queue";
    EXPECT_EQ(queue(0).lastTime, 20);
    EXPECT_EQ(building.totalSecs, 20) << "the blocked countdown";
    EXPECT_EQ(building.remainSecs, 20);

    housed(0).capacity = 10;  // a completed housing
    // More room is not enough by itself: the flag holds the queue even when a housing has space,
    // as the last case of the gem test shows. Both have to change before training goes on.
    state().m_housingFull = 0;
    runFrames(building, 20000);
    EXPECT_TRUE(queue(0).entries.empty());
    EXPECT_EQ(housed(0).entries[0].count, 3);
}

// The price is one gem for each started 240 s. Thirteen units with 1 s left on the head need 1 +
// 12 x 20 = 241 s, so 2 gems; twelve with a full head need 240 s, so 1. Only units that find room
// are finished and paid for.
TEST_F(BarracksTest, FinishingForGemsPaysForWhatItFinishes) {
    struct Case {
        const char* what;
        int units;  // of 10101, 20 s each
        int headLeft;
        int room;   // housing space
        bool full;  // a soldier found no room before
        int gems;
        // 1 is also returned when there was no room and nothing was paid. With too few gems it is
        // the number missing, here 2 - 0, and the queue stays untouched.
        int result;
        int gemsPaid;
        int leftQueued;
    };
    const Case cases[] = {
        {"241 s in all", 13, 1, 20, false, 100, 1, 2, 0},
        {"240 s in all", 12, 20, 20, false, 100, 1, 1, 0},
        {"gems short: the missing number", 13, 1, 20, false, 0, 2, 0, 13},
        // 1 + 4 x 20 s finished; the rest, 20 + 7 x 20 s, would cost 1 of the 2 gems.
        {"room for five of thirteen", 13, 1, 5, false, 100, 1, 1, 8},
        {"no room at all", 3, 20, 0, false, 100, 1, 0, 3},
        {"housings already full", 3, 20, 20, true, 100, 1, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fort::HttpClient::getSingleton().resetRequests();
        // Queues and housings from the previous case would otherwise add room or units to this
        // one.
        state().m_barracks.clear();
        state().m_troophousings.clear();
        state().m_housingFull = c.full ? 1 : 0;
        fort::Building& building = barracks(0, 20);
        housing(0, c.room);
        queue(0).entries.push_back({10101, c.units, 20});
        queue(0).lastTime = c.headLeft;
        state().m_myInfo.gem = c.gems;
        EXPECT_EQ(state().fastBarrack(&building), c.result);
        EXPECT_EQ(state().m_myInfo.gem, c.gems - c.gemsPaid);
        EXPECT_EQ(queue(0).entries.empty() ? 0 : queue(0).entries[0].count, c.leftQueued);
        const Strings all = sent();
        // Ends with "&", so the message number that follows is left open. The count below also
        // catches a payment sent twice, or one sent for 0 gems.
        const std::string payment = "buildingctrl2.php?ctrl=12&m0=" + std::to_string(c.gemsPaid) + "&m1=0&m2=0&";
        const auto paid = std::count_if(all.begin(), all.end(), [&](const std::string& r) { return r.rfind(payment, 0) == 0; });
        EXPECT_EQ(paid, c.gemsPaid > 0 ? 1 : 0);
    }
    EXPECT_EQ(state().fastBarrack(nullptr), -1);
}

TEST_F(BarracksTest, TheScreensPriceIsTheWholeQueues) {
    barracks(0, 40);
    for (int i = 0; i < 6; ++i) {
        // Gives 10101, 10102, 10103 and the same again. Each id has an entry of its own, so the
        // second round raises counts instead of adding entries.
        state().addSoldier2Barrack(0, 10101 + (i % 3));  // three kinds, then again
    }
    state().addSoldier2Barrack(0, 10201);
    state().addSoldier2Barrack(0, 10401);
    state().addSoldier2Barrack(0, 10501);
    // 10101 to 10103 twice (6 x 20 s), 10201 (25 s), 10401 (120 s), 10501 (60 s): 325 s over six entries.
    ASSERT_EQ(queue(0).entries.size(), 6u);
    // 325 s are one full 240 s and a started second one, so 2 gems. A queue that does not exist
    // costs 0.
    EXPECT_EQ(state().countFastBarrackGem(0), 2);
    EXPECT_EQ(state().countFastBarrackGem(9), 0);
}

TEST_F(BarracksTest, CatchingUpAddsTheServersOfflineSecondsToTheTimeSinceTheLastRefresh) {
    barracks(0, 20);
    housing(0, 10);
    queue(0).entries.push_back({10101, 3, 20});
    queue(0).lastTime = 20;
    queue(0).offTime = 15;
    queue(0).refreshTime = static_cast<int>(kNow) - 30;  // 45 s in all: two trained, 15 s left
    // Both sources of time must be cleared afterwards, offTime to 0 and refreshTime to now;
    // otherwise the next catch-up would count the same 45 s again.
    state().onRefurbishAllBarrack();
    EXPECT_EQ(queue(0).entries[0].count, 1);
    EXPECT_EQ(queue(0).lastTime, 15);
    EXPECT_EQ(queue(0).offTime, 0);
    EXPECT_EQ(queue(0).refreshTime, static_cast<int>(kNow));
    EXPECT_TRUE(scene.calls.empty()) << "caught up without a barracks object: nobody walks";
    EXPECT_EQ(housed(0).entries[0].count, 2);
    const Strings all = sent();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].rfind("buildingctrl2.php?ctrl=10&barrackid=0&lasttime=15&nums=1&", 0), 0u) << all[0];
    EXPECT_NE(all[0].find("&pid0=10101&num0=1"), std::string::npos) << all[0];
}

TEST_F(BarracksTest, OnlyTheOwnBaseAdvancesItsQueues) {
    fort::Building& building = barracks(0, 20);
    housing(0, 10);
    state().addSoldier2Barrack(0, 10101);
    // The 30 s spent in this mode would be enough for the unit's 20 s, but they are neither
    // counted nor made up for later: back at home the head still needs its full time.
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    runFrames(building, 30000);
    EXPECT_EQ(queue(0).lastTime, 20);
    state().m_gameMode = fort::LogicInfo::kModeHome;
    runFrames(building, 30000);
    EXPECT_TRUE(queue(0).entries.empty());
}

// The second argument picks whose barracks level counts. Own and other level differ wherever the
// unit exists, so reading the wrong side would show. 10199 has no row and is refused even at level
// 9.
TEST_F(BarracksTest, ASoldierMayBeRecruitedFromItsBarracksLevel) {
    struct Case {
        int unit;
        int ownLevel;
        int otherLevel;
        bool own;
        bool other;
    };
    const Case cases[] = {
        {10201, 2, 1, true, false},
        {10201, 1, 3, false, true},
        {10101, 1, 0, true, false},
        {10199, 9, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        state().m_myInfo.barrackLevel = c.ownLevel;
        state().m_otherInfo.barrackLevel = c.otherLevel;
        EXPECT_EQ(state().canRecruitSoldier(c.unit, false), c.own);
        EXPECT_EQ(state().canRecruitSoldier(c.unit, true), c.other);
    }
}

}  // namespace
