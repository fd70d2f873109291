/*
 * Checks the arithmetic of gold, grain and gems: storing and spending, harvesting, buying with
 * gems, the gem price of finishing a building, and the recount of totals. Amounts live in two
 * places, the building records and the totals in m_myInfo, so a test sets up both and checks that
 * an operation keeps them in step. Effects outside the state are read from the notification log,
 * the sent requests, the selection double and the redraw counters of the building objects. Most
 * tests run a table of cases against one fixture, which is why records and logs are cleared
 * between cases where they would add up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesFixture.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NotifyIds.h"
#include "support/LogCapture.h"

namespace {

using fort::NotifyId::MoneyChanged;
using rules_test::RulesTest;

class MoneyTest : public RulesTest {
protected:
    // A town hall and two gold storages holding (stored, capacity) each, with
    // the totals the server would have sent.
    void goldBase(int first, int second) {
        fort::UserBuildingInfo& a = addRecord(20601, 2);
        a.storegold = first;
        a.maxstoregold = 1000;
        fort::UserBuildingInfo& b = addRecord(20601, 2);
        b.storegold = second;
        b.maxstoregold = 1000;
        state().m_myInfo.gold = first + second;
        state().m_myInfo.maxGold = 2000;
    }
    // The index follows the order in which the records were added, so 0 and 1 are the two storages
    // of goldBase() only if the list was empty before it.
    int stored(int index) { return state().m_myBuildings[index]->storegold; }
};

// Storages are filled and drained in record order. Adding 300 to 900 and 0 puts 100 into the
// first, up to its capacity of 1000, and 200 into the second. Taking 300 from 100 and 500 empties
// the first and takes 200 from the second. Spending more than there is ends at 0.
TEST_F(MoneyTest, GoldIsSpreadOverTheStoragesAndTheTotalClamped) {
    struct Case {
        int first;
        int second;
        int amount;
        int firstAfter;
        int secondAfter;
        int total;
    };
    const Case cases[] = {
        {900, 0, 300, 1000, 200, 1200},
        {100, 500, -300, 0, 300, 300},
        {900, 1000, 500, 1000, 1000, 2000},  // 1900 of 2000 takes 500: the total stays at 2000
        {100, 0, -500, 0, 0, 0},
        {500, 500, 0, 500, 500, 1000},
    };
    for (const Case& c : cases) {
        // goldBase() appends, so without this the indexes 0 and 1 would still mean the first
        // case's records.
        state().m_myBuildings.clear();
        goldBase(c.first, c.second);
        state().chgGold(c.amount);
        EXPECT_EQ(stored(0), c.firstAfter) << c.amount;
        EXPECT_EQ(stored(1), c.secondAfter) << c.amount;
        EXPECT_EQ(state().m_myInfo.gold, c.total) << c.amount;
    }
    // chgGold() does not notify by itself; chgMoney() does, as a later test shows.
    EXPECT_TRUE(notes.ids.empty());
}

// The storage also gets gold values with room for 10 more, to show that grain never spills into
// them. Of the 2000 only 1400 fit: 100 + 1400 = 1500, in the record and in the total alike.
TEST_F(MoneyTest, GrainTakesTheGrainFields) {
    fort::UserBuildingInfo& store = addRecord(20401, 2);
    store.storeoil = 100;
    store.maxstoreoil = 1500;
    store.storegold = 40;
    store.maxstoregold = 50;
    state().m_myInfo.oil = 100;
    state().m_myInfo.maxOil = 1500;
    state().chgOil(2000);
    EXPECT_EQ(store.storeoil, 1500);
    EXPECT_EQ(store.storegold, 40);
    EXPECT_EQ(state().m_myInfo.oil, 1500);
    EXPECT_EQ(state().m_myInfo.gold, 0);
}

TEST_F(MoneyTest, StoragesRedrawOnlyOutsideBattles) {
    goldBase(0, 0);
    rules_test::CountingBuilding& first = showRecord(*state().m_myBuildings[0]);
    rules_test::CountingBuilding& second = showRecord(*state().m_myBuildings[1]);
    state().chgGold(300);
    EXPECT_EQ(first.redraws, 1);
    EXPECT_EQ(second.redraws, 0);  // the first took it all

    // In these four modes the amounts still change, but the building object is not redrawn. Four
    // times 50 leaves 300 - 200 = 100 in the first storage, with its redraw count still at 1.
    for (const int mode : {fort::LogicInfo::kModeRaid, fort::LogicInfo::kModeReplay, fort::LogicInfo::kModeStage,
                           fort::LogicInfo::kModeDefenceStage}) {
        state().m_gameMode = mode;
        state().chgGold(-50);
        EXPECT_EQ(first.redraws, 1) << mode;
    }
    EXPECT_EQ(state().m_myBuildings[0]->storegold, 100);
    state().m_gameMode = fort::LogicInfo::kModeVisit;
    state().chgGold(-50);
    EXPECT_EQ(first.redraws, 2);
}

// Code 0 is gems, 1 gold and 2 grain; other codes change nothing but still notify. A gem cost
// above the balance is refused as a whole, so -20 leaves 10 gems and not 0. There are no storage
// records here, which shows that the totals move without them.
TEST_F(MoneyTest, MoneyByCodeAlwaysNotifies) {
    struct Case {
        int code;
        int amount;
        int gems;
        int gold;
        int oil;
    };
    const Case cases[] = {
        {0, 5, 15, 100, 100}, {0, -20, 10, 100, 100},  // too few gems: nothing
        {1, -30, 10, 70, 100}, {2, 50, 10, 100, 150},
        {5, 100, 10, 100, 100}, {-1, 100, 10, 100, 100},
    };
    for (const Case& c : cases) {
        state().m_myInfo.gem = 10;
        state().m_myInfo.gold = 100;
        state().m_myInfo.oil = 100;
        state().m_myInfo.maxGold = 1000;
        state().m_myInfo.maxOil = 1000;
        notes.ids.clear();
        state().chgMoney(c.code, c.amount);
        EXPECT_EQ(state().getMoney(0), c.gems) << c.code << " " << c.amount;
        EXPECT_EQ(state().getMoney(1), c.gold) << c.code << " " << c.amount;
        EXPECT_EQ(state().getMoney(2), c.oil) << c.code << " " << c.amount;
        EXPECT_EQ(notes.ids, std::vector<int>{MoneyChanged}) << c.code << " " << c.amount;
    }
    EXPECT_EQ(state().getMoney(3), 0);
}

// The argument is the amount about to be added, and reaching the capacity exactly already counts
// as full: 1900 + 99 = 1999 still fits under 2000, 1900 + 100 does not.
TEST_F(MoneyTest, WorkersAndFullStorages) {
    state().m_myInfo.busyWorkers = 1;
    state().m_myInfo.workers = 2;
    EXPECT_TRUE(state().hasFreeWorker());
    state().m_myInfo.busyWorkers = 2;
    EXPECT_FALSE(state().hasFreeWorker());

    state().m_myInfo.gold = 1900;
    state().m_myInfo.maxGold = 2000;
    state().m_myInfo.oil = 0;
    state().m_myInfo.maxOil = 0;
    EXPECT_FALSE(state().isGoldFull(99));
    EXPECT_TRUE(state().isGoldFull(100));
    EXPECT_TRUE(state().isOilFull(0));  // no capacity is always full
    // The sum of these two values does not fit in an int. If it wrapped to a negative number, the
    // storage would look empty.
    state().m_myInfo.gold = 2147483647;
    EXPECT_TRUE(state().isGoldFull(2147483647));
}

// 7200 seconds of production yield 400 gold here, which reaches both the storage record and the
// total. The time comes from the building object, not from the record's currestime of 9000, which
// is set back to 0. The request names the building by its position plus one on each axis: 11, 12
// is sent as 12, 13.
TEST_F(MoneyTest, HarvestCollectsAndReportsTheProducer) {
    state().m_myInfo.maxGold = 10000;
    fort::UserBuildingInfo& storage = addRecord(20601, 2);
    storage.maxstoregold = 10000;
    // Adding this record keeps the reference to the storage valid, because m_myBuildings holds its
    // records by pointer.
    fort::UserBuildingInfo& mine = addRecord(20501, 2, 11, 12);
    mine.currestime = 9000;
    rules_test::CountingBuilding& object = showRecord(mine);
    object.harvestSecs = 7200;
    selection.selected = &object;

    state().harvest(&object);

    EXPECT_EQ(state().m_myInfo.gold, 400);
    EXPECT_EQ(storage.storegold, 400);
    EXPECT_EQ(mine.currestime, 0);
    EXPECT_EQ(notes.ids, std::vector<int>{MoneyChanged});
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_NE(sent()[0].find("ctrl=4&x=12&y=13&restime=7200&msgnums="), std::string::npos) << sent()[0];
    EXPECT_EQ(selection.refreshed, std::vector<fort::UserBuildingInfo*>{&mine});
}

// However long the time, a harvest yields no more than the producer holds, here 500. The storage
// has room for 10000, so it is not what sets the limit.
TEST_F(MoneyTest, HarvestCapsAtTheProducersCapacity) {
    state().m_myInfo.maxOil = 10000;
    addRecord(20401, 2).maxstoreoil = 10000;
    fort::UserBuildingInfo& field = addRecord(20301, 2);
    rules_test::CountingBuilding& object = showRecord(field);
    object.harvestSecs = 2147483647;
    state().harvest(&object);
    EXPECT_EQ(state().m_myInfo.oil, 500);
}

// Three reasons for an empty harvest: 29 seconds are too few, a negative time counts as none, and
// 20601 is a storage, which produces nothing. Each sends no request but still refreshes the
// selected building. With a null building and no selection nothing happens at all.
TEST_F(MoneyTest, NothingToCollectOnlyRefreshesTheSelection) {
    struct Case {
        int bid;
        int seconds;
    };
    const Case cases[] = {{20501, 29}, {20501, -1}, {20601, 3600}};
    for (const Case& c : cases) {
        fort::UserBuildingInfo& record = addRecord(c.bid, 2);
        rules_test::CountingBuilding& object = showRecord(record);
        object.harvestSecs = c.seconds;
        selection.selected = &object;
        selection.refreshed.clear();
        state().harvest(&object);
        EXPECT_EQ(state().m_myInfo.gold, 0) << c.bid << " " << c.seconds;
        EXPECT_TRUE(sent().empty()) << c.bid << " " << c.seconds;
        EXPECT_EQ(selection.refreshed.size(), 1u) << c.bid << " " << c.seconds;
    }
    selection.refreshed.clear();
    selection.selected = nullptr;
    state().harvest(nullptr);
    EXPECT_TRUE(selection.refreshed.empty());
    EXPECT_TRUE(notes.ids.empty());
}

class GemPurchaseTest : public RulesTest {
protected:
    GemPurchaseTest() {
        // The handler captures this fixture and writes each box as type, text and extra number,
        // joined with bars.
        m_previous = fort::setMessageBoxHandler([this](int type, const std::string& text, int extra) {
            boxes.push_back(std::to_string(type) + "|" + text + "|" + std::to_string(extra));
        });
        state().m_myInfo.gem = 10;
        state().m_myInfo.maxGold = 3000;
        state().m_myInfo.maxOil = 3000;
        addRecord(20601, 2).maxstoregold = 3000;
        addRecord(20401, 2).maxstoreoil = 3000;
    }
    // The previous handler has to come back here, as the installed one would write into a
    // destroyed `boxes` the next time a box opens.
    ~GemPurchaseTest() override { fort::setMessageBoxHandler(m_previous); }

    std::vector<std::string> boxes;

private:
    fort::MessageBoxHandler m_previous;
};

// The rate is not flat: 2 gems buy 504 gold, 252 for each, while 8 buy 3201 grain, about 400 for
// each. The two purchases use exactly the 10 gems, so a balance may be spent down to 0.
TEST_F(GemPurchaseTest, GemsBuyGoldOrGrain) {
    EXPECT_EQ(state().getGoldEx(2), 1);
    EXPECT_EQ(state().m_myInfo.gem, 8);
    EXPECT_EQ(state().m_myInfo.gold, 504);
    EXPECT_EQ(state().getOilEx(8), 1);
    EXPECT_EQ(state().m_myInfo.gem, 0);
    EXPECT_EQ(state().m_myInfo.oil, 3000);  // 3201 bought, what does not fit is lost
    EXPECT_EQ(notes.ids, (std::vector<int>{MoneyChanged, MoneyChanged}));
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_NE(sent()[0].find("ctrl=13&gem=2&"), std::string::npos) << sent()[0];
    EXPECT_NE(sent()[1].find("ctrl=14&gem=8&"), std::string::npos) << sent()[1];
    EXPECT_TRUE(boxes.empty());
}

// The balance is 10, one gem short. The check comes before any change, so no gems, gold, request
// or notification may result, only one box for each attempt.
TEST_F(GemPurchaseTest, TooFewGemsOpenTheShortageBoxAndChangeNothing) {
    EXPECT_EQ(state().getGoldEx(11), 0);
    EXPECT_EQ(state().getOilEx(11), 0);
    EXPECT_EQ(boxes, (std::vector<std::string>{"-2||-1", "-2||-1"}));
    EXPECT_EQ(state().m_myInfo.gem, 10);
    EXPECT_EQ(state().m_myInfo.gold, 0);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(notes.ids.empty());
}

// Taking -5 gems from the balance would add 5, so the amount is refused before the balance is
// touched.
TEST_F(GemPurchaseTest, ANegativePurchaseIsRefused) {
    testing_support::LogCapture log;
    EXPECT_EQ(state().getGoldEx(-5), 0);
    EXPECT_EQ(state().m_myInfo.gem, 10);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(log.contains("purchase with -5 gems refused")) << log.text();
}

// Only records in state 1 that have a building object compete, and the first wins a tie. The price
// is one gem for each started 240 seconds: 240 costs 1, 241 costs 2, 500 costs 3. If the soonest
// has no time left, the answer is null; the search does not move on to the one with 100 seconds.
TEST_F(MoneyTest, SoonestBuildingAndItsGemPrice) {
    struct Job {
        int state;
        int remain;
        bool shown;
    };
    struct Case {
        const char* what;
        std::vector<Job> jobs;
        int picked;  // index, -1 for none
        int gems;    // -1: left unchanged
    };
    const Case cases[] = {
        {"soonest of two", {{1, 481, true}, {1, 241, true}}, 1, 2},
        {"the first of equals", {{1, 240, true}, {1, 240, true}}, 0, 1},
        {"working and placed ones are passed over", {{2, 10, true}, {-1, 10, true}, {1, 500, true}}, 2, 3},
        {"a record without an object is passed over", {{1, 10, false}, {1, 300, true}}, 1, 2},
        {"nothing runs", {{2, 100, true}}, -1, -1},
        {"the soonest has no time left", {{1, 0, true}, {1, 100, true}}, -1, -1},
    };
    for (const Case& c : cases) {
        state().m_myBuildings.clear();
        std::vector<fort::Building*> objects;
        for (const Job& job : c.jobs) {
            fort::UserBuildingInfo& record = addRecord(20601, job.state);
            fort::Building* object = nullptr;
            if (job.shown) {
                object = &showRecord(record);
                object->remainSecs = job.remain;
            }
            // Null is stored too, so that `picked` indexes the objects and the jobs alike.
            objects.push_back(object);
        }
        // -1 is no possible price, so it shows whether the call wrote to its output; when nothing
        // is picked it must not.
        int gems = -1;
        fort::Building* const soonest = state().countFastBuildingGem(gems);
        EXPECT_EQ(soonest, c.picked < 0 ? nullptr : objects[c.picked]) << c.what;
        EXPECT_EQ(gems, c.gems) << c.what;
    }
}

// The same rounding up as for the soonest building, with 0 for no time left or a negative time.
// Having nothing selected, and having no selection service at all, both give 0 as well.
TEST_F(MoneyTest, GemPriceOfTheSelectedBuilding) {
    EXPECT_EQ(state().countCurBuildingGem(), 0);
    rules_test::CountingBuilding& object = showRecord(addRecord(20601, 1));
    selection.selected = &object;
    const std::pair<int, int> cases[] = {{241, 2}, {240, 1}, {0, 0}, {-5, 0}};
    for (const auto& [remain, gems] : cases) {
        object.remainSecs = remain;
        EXPECT_EQ(state().countCurBuildingGem(), gems) << remain;
    }
    state().m_buildingSelection = nullptr;
    EXPECT_EQ(state().countCurBuildingGem(), 0);
}

// Levels outside the price table, here 0 and 11, cost nothing instead of reading past its ends.
TEST_F(MoneyTest, SearchPriceFollowsTheReceivedTownhallLevel) {
    const std::pair<int, int> cases[] = {{1, 10}, {5, 170}, {10, 1000}, {11, 0}, {0, 0}};
    for (const auto& [level, gold] : cases) {
        state().m_myTownhallLevel = level;
        EXPECT_EQ(state().getFindGold(), gold) << level;
    }
}

// Three records are in state 1, so three workers are busy. An upgrade keeps its old capacity in
// the total, but a first construction adds none yet, and a producer's own 500 is no storage: 2500
// + 1500 = 4000. The building counts differ from this, as the storage under first construction
// already counts, giving 2 at index 4.
TEST_F(MoneyTest, BaseTotalsAreRecountedFromTheRecords) {
    state().m_myInfo.workers = 3;
    state().m_myInfo.gold = 777;
    addRecord(20102, 1).maxstoregold = 2500;  // town hall under upgrade to 2
    fort::UserBuildingInfo& storage = addRecord(20602, 1);  // under upgrade from 1
    storage.maxstoregold = 1500;
    addRecord(20601, 1).maxstoregold = 1500;  // first construction
    fort::UserBuildingInfo& grain = addRecord(20401, 2);
    grain.maxstoreoil = 1500;
    addRecord(20501, 2).maxstoregold = 500;  // a producer
    addRecord(10301, -1);

    state().refurbishBaseInfo();

    EXPECT_EQ(state().m_myInfo.busyWorkers, 3);
    EXPECT_EQ(state().m_myInfo.maxGold, 2500 + 1500);
    EXPECT_EQ(state().m_myInfo.maxOil, 1500);
    EXPECT_EQ(state().m_myInfo.workers, 3);  // not recounted here
    EXPECT_EQ(state().m_myInfo.gold, 777);
    EXPECT_EQ(state().m_buildNums[0], 1);
    EXPECT_EQ(state().m_buildNums[4], 2);
    EXPECT_EQ(state().m_buildNums[9], 0);  // the placed wall is not counted
    EXPECT_EQ(notes.ids, std::vector<int>{MoneyChanged});
}

}  // namespace
