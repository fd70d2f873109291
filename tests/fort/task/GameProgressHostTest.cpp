// The game's own progress host reads and pays through the player state.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fort/card/CardMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/net/ClientFixture.h"
#include "fort/task/GameProgressHost.h"
#include "fort/task/ProgressHost.h"
#include "fort/task/TaskMgr.h"
#include "fort/table/ScopedTable.h"
#include "fort/unit/PersonMgr.h"

namespace {

// Exercises the host against the real player state: tests write into state(), GuideMgr and
// CardMgr, then read the values back through host, or let TaskMgr complete and pay a task that
// reaches the same state. Buildings go in through own(), which appends without checking for
// duplicates, so two calls with one id make two buildings. The managers are singletons shared
// between tests, so what a test leaves in TaskMgr or CardMgr is cleared at its end. For TaskMgr
// that includes calling init() again, because the slots are built there from the current task.
class GameProgressHostTest : public protocol_test::ClientTest {
protected:
    GameProgressHostTest() {
        giveCredentials(10001, 77, "h", 41);
        state().m_paused = true;
    }

    void own(int id, int buildingState) {
        auto record = std::make_unique<fort::UserBuildingInfo>();
        record->bid = id;
        record->state = buildingState;
        state().m_myBuildings.push_back(std::move(record));
    }

    fort::GameProgressHost host;
};

TEST_F(GameProgressHostTest, ReadsThePlayerState) {
    own(20102, 2);
    own(20301, 1);
    own(30201, -1);  // placed, not bought
    state().m_myInfo.curlevel = 7;
    state().m_defenceWin = 4;
    const std::vector<fort::BaseBuilding> base = host.ownBuildings();
    // The record in state -1 is left out and the rest keep the order they were added in: base[0]
    // is 20102, base[1] is 20301 in state 1.
    ASSERT_EQ(base.size(), 2u);
    EXPECT_EQ(base[0].id, 20102);
    EXPECT_EQ(base[1].state, 1);
    // The tutorial's own step counts, not the stored value it resumed from.
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    state().m_zyValue = 0;
    guide.step = fort::GuideMgr::kFinished;
    EXPECT_EQ(host.tutorialStep(), 999);
    state().m_zyValue = 999;
    guide.step = 12;
    EXPECT_EQ(host.tutorialStep(), 12);
    guide.step = fort::GuideMgr::kFinished;
    EXPECT_EQ(host.playerLevel(), 7);
    EXPECT_EQ(host.defenceWins(), 4);
    EXPECT_EQ(host.heroMaxLevel(), 1);  // no hero card
    EXPECT_EQ(host.skillMaxLevel(), 1);

    fort::CardMgr& cards = fort::CardMgr::getSingleton();
    fort::BagItemInfo card;
    card.bagid = 1;
    card.cardid = 100013;
    card.curlevel = 4;
    card.skilllevel = 2;
    cards.addItem(card);
    // The host answers one more than the card holds: curlevel 4 reads as 5 and skilllevel 2 as 3.
    EXPECT_EQ(host.heroMaxLevel(), 5);
    EXPECT_EQ(host.skillMaxLevel(), 3);
    cards.m_bag.clear();
    cards.m_heroCards.clear();
}

// A placement not yet bought does not complete "build a second barracks".
TEST_F(GameProgressHostTest, AnUnboughtPlacementCountsForNoTask) {
    own(30201, 2);
    own(30201, -1);
    fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
    tasks.m_taskId = 10014;
    tasks.init();
    EXPECT_FALSE(tasks.bFinish(10014));
    // State 1 already counts. Together with the first 30201 this makes the two buildings of kind
    // 302 that task 14 needs, while the -1 record still adds nothing.
    own(30201, 1);
    EXPECT_TRUE(tasks.bFinish(10014));
    tasks.m_taskId = 0;
    tasks.init();
}

TEST_F(GameProgressHostTest, ATaskClaimPaysThePlayer) {
    state().m_myInfo.gem = 100;
    fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
    tasks.m_taskId = 10002;
    tasks.m_taskState = 1;
    tasks.init();
    // Task 2 waits for a speed-up, so this call alone takes the current task from state 1 to 2,
    // and the claim below depends on that.
    tasks.onFastBuilding();
    ASSERT_EQ(tasks.m_taskState, 2);
    tasks.getAward();
    // Task 2 pays 10 gems, so 100 becomes 110, and the claim also moves the chain on to the next
    // id.
    EXPECT_EQ(state().m_myInfo.gem, 110);
    EXPECT_EQ(tasks.m_taskId, 10003);
    tasks.m_taskId = 0;
    tasks.m_taskState = 0;
    // Tasks 2, 4, 10 and 12 are completed by this mark, so it must not carry over into another
    // test.
    tasks.m_speedUpDone = 0;
    tasks.init();
}

// The soldier tasks count the deploy list the troop housings make: twenty
// soldiers of type 101 at any level, trained or housed at the login.
TEST_F(GameProgressHostTest, TheSoldierTasksCountTheHousedSoldiers) {
    fort::PersonMgr units;
    const std::string table = "ID,HousingSpace,BarrackLevel\n10102,1,1\n10201,1,1\n";
    units.reloadFromMem(table.data(), table.size());
    // Declared after units, so it is destroyed before the table it was given.
    fort::ScopedTable<fort::PersonMgr> useUnits(units);
    state().m_myInfo.barrackLevel = 1;
    state().m_gameMode = fort::LogicInfo::kModeHome;
    state().onAddTroophousing(0, 50);
    // 44 soldiers are housed, but the 25 of type 102 do not count, which leaves type 101 one short
    // of twenty.
    state().m_troophousings.at(0).entries = {{10201, 25, 1}, {10102, 19, 1}};
    fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
    tasks.m_taskId = 10005;
    tasks.m_taskState = 1;
    tasks.init();
    EXPECT_FALSE(tasks.bFinish(10005));
    ASSERT_TRUE(state().addSoldier(10102, nullptr, 0));  // the twentieth refreshes the chain
    EXPECT_TRUE(tasks.bFinish(10005));
    EXPECT_EQ(tasks.m_taskState, 2);
    tasks.m_taskId = 0;
    tasks.m_taskState = 0;
    tasks.init();
}

}  // namespace
