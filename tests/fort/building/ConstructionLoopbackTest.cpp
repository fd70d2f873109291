// The player's changes to the own base against the loopback server: build,
// finish with gems, upgrade, cancel, remove an obstacle and harvest change
// money, workers and records as they should, and the server receives exactly
// the catalogue's requests in order; while a journal waits nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <tuple>

#include "BuildingFixture.h"
#include "fort/net/LateAnswer.h"
#include "fort/net/JournalFiles.h"
#include <json/value.h>
#include "fort/state/ConstructionScene.h"
#include "fort/table/TownhallLevelInfo.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"

namespace {

using testing_support::LoopbackServer;
using testing_support::RecordedRequest;

// The scene's side of construction over the fake scene: an object per record.
class FakeConstruction : public fort::ConstructionScene {
public:
    FakeConstruction(building_test::FakeScene& scene, const fort::BuildingMgr& table) : m_scene(scene), m_table(table) {}

    // Shop placement: the object always lands on (30, 30), becomes the current one and is marked
    // as new. The requests for it therefore carry 31 and 31.
    fort::Building* addBuildingEx(int id, fort::UserBuildingInfo* record) override {
        fort::Building* const building = addBuildingEx(id, 30, 30, record);
        m_scene.current = building;
        building->chgState(fort::Building::kNew);
        return building;
    }
    fort::Building* addBuildingEx(int id, int x, int y, fort::UserBuildingInfo* record) override {
        // The position is written to the record first, so that record and object agree on the cell
        // from the start.
        record->x = x;
        record->y = y;
        return &m_scene.add(m_table, id, x, y, record);
    }
    // Replaces the object by a fresh one for the record's present bid, keeping record, cell and
    // selection. Pointers to the former Building must not be used afterwards; reach the new one
    // through the record.
    fort::Building* onUpdateBuilding(fort::UserBuildingInfo* record) override {
        // Has to be read before the removal, which clears both the current pointer and
        // record->building.
        const bool selected = m_scene.current == record->building;
        onRemoveBuilding(record);
        fort::Building* const building = addBuildingEx(record->bid, record->x, record->y, record);
        // The remaining time is also given as the total, so the bar of the new object starts
        // empty.
        building->setTime(record->lasttime, record->lasttime, false);
        if (selected) {
            m_scene.current = building;
        }
        return building;
    }
    // Takes away the object only; the record stays with its owner and merely loses its pointer. A
    // record whose object is not in the list is accepted and just has the pointer cleared.
    void onRemoveBuilding(fort::UserBuildingInfo* record) override {
        auto& list = m_scene.buildings;
        const auto found = std::find_if(list.begin(), list.end(), [record](const auto& b) { return b.get() == record->building; });
        if (found != list.end()) {
            // The selection is dropped before the object is let go, or current would be left
            // pointing at it.
            if (m_scene.current == found->get()) {
                m_scene.current = nullptr;
            }
            (*found)->releaseFromScene();
            list.erase(found);
        }
        record->building = nullptr;
    }
    void selectBuilding(fort::Building* building) override { m_scene.current = building; }
    void buildCurBuilding() override {
        if (m_scene.current) {
            m_scene.current->buildOK();
        }
    }
    void cancelCurBuilding() override {
        // Does nothing without a selection or without a record. The record pointer is passed by
        // value, so it does not matter that current is cleared during the call.
        if (m_scene.current && m_scene.current->record) {
            onRemoveBuilding(m_scene.current->record);
        }
    }
    void clearScene() override {}
    bool hasWorldLayer() const override { return false; }
    void onGoHome() override {}

private:
    building_test::FakeScene& m_scene;
    const fort::BuildingMgr& m_table;
};

// Joins the client's state, the fake scene and a running loopback server. SetUp configures the
// server, logs in and builds an object for every record received, so a test starts from a base
// that both sides agree on.
class ConstructionLoopbackTest : public building_test::BuildingTest {
protected:
    ConstructionLoopbackTest() : construction(scene, table) {
        // These rows give the town hall and the gold storage a next level. No row 20202 is added,
        // which is what makes the builder's hut 20201 a building at its top level.
        table_test::loadText(table, table_test::buildText({
            {{"ID", "20102"}, {"ResName", "house"}, {"BuildingWidth", "2"}, {"Hitpoints", "1800"},
             {"BuildResource", "Gold"}, {"BuildCost", "400"}, {"BuildTimeM", "10"}},
            {{"ID", "20602"}, {"ResName", "store"}, {"BuildingType", "4"}, {"BuildingWidth", "3"},
             {"Hitpoints", "900"}, {"MaxStoredGold", "3000"}, {"BuildResource", "Elixir"}, {"BuildCost", "700"}},
        }));
        // The town-hall limits the loopback server applies too.
        std::ifstream limits(testing_support::sourceDir() + "/data/tables/townhall.csv", std::ios::binary);
        table_test::loadText(townhalls, std::string(std::istreambuf_iterator<char>(limits), {}));
        state().m_paused = false;
        state().m_constructionScene = &construction;
    }
    // The state holds a plain pointer to the construction member, so it is cleared here, before
    // the members are destroyed.
    ~ConstructionLoopbackTest() override { state().m_constructionScene = nullptr; }

    // The order matters: the server must have its configuration and the client its address before
    // the login, and the scene can be filled only after the records have arrived. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "the loopback server did not start";
        // The starter base without its gold storage: the town hall allows one.
        Json::Value config(Json::objectValue);
        // Each tuple is bid, x and y, with positions counted from 1. The town hall at 44, 44 is
        // therefore found at cell (43, 43) in the client's records.
        for (const auto& [bid, x, y] : {std::tuple{20101, 44, 44}, std::tuple{20201, 38, 44}, std::tuple{20301, 50, 44},
                                        std::tuple{20401, 50, 50}, std::tuple{20501, 44, 50}}) {
            Json::Value building(Json::arrayValue);
            building.append(bid);
            building.append(x);
            building.append(y);
            config["starter_base"].append(building);
        }
        config["finished_tutorial"] = true;
        ASSERT_TRUE(server.control("POST", "config", config));
        ASSERT_TRUE(client().setBaseAddress(server.baseUrl()));
        state().m_versionOk = true;
        client().login();
        ASSERT_TRUE(runUntil([&] { return state().m_loggedIn; }));
        ASSERT_TRUE(settle());
        // The scene shows every record it received.
        for (const auto& record : state().m_myBuildings) {
            // The list keeps ownership and the object gets the bare pointer; objectOf later finds
            // the object through the same record.
            scene.add(table, record->bid, record->x, record->y, record.get());
        }
        // Forgets the login's own requests, so that the tests can count theirs from zero.
        ASSERT_TRUE(server.clearRequests());
    }

    // Gives the object of the first record with this bid, so it suits kinds the base has once. The
    // result is null when there is no such record.
    fort::Building* objectOf(int bid) {
        for (const auto& record : state().m_myBuildings) {
            if (record->bid == bid) {
                return record->building;
            }
        }
        return nullptr;
    }

    // The building requests the server received since the login, in order.
    std::vector<RecordedRequest> received(std::size_t count) {
        // Lets the client finish first, then waits until the server has seen the expected number.
        // The whole list is returned, so a request too many shows up in the caller's size check.
        EXPECT_TRUE(settle());
        EXPECT_TRUE(server.waitForRequests(count, std::chrono::seconds(10)));
        return server.requests();
    }

    LoopbackServer server;
    FakeConstruction construction;
    // Stands before the scoped table using it, so that it is built earlier and destroyed later.
    fort::TownhallLevelInfo townhalls;
    fort::ScopedTable<fort::TownhallLevelInfo> useTownhalls{townhalls};
};

TEST_F(ConstructionLoopbackTest, EveryChangeSendsItsRequestAndChangesMoneyWorkersAndRecords) {
    fort::UserInfo& me = state().m_myInfo;
    ASSERT_EQ(me.gold, 500);
    ASSERT_EQ(me.oil, 500);
    ASSERT_EQ(me.gem, 500);
    ASSERT_EQ(me.workers, 1);
    // The number of the last message before the test; the requests must carry the numbers that
    // follow it without a gap.
    const int msgnums = state().m_msgNums;
    // Build a gold storage from the shop: placed by the scene at (30, 30), then bought.
    int missing = -1;
    // With -1 for both coordinates no tile is given, so the scene chooses the place and the record
    // waits unbought in state -1.
    state().addBuilding(20601, -1, -1);
    fort::Building* const storage = scene.current;
    ASSERT_NE(storage, nullptr);
    fort::UserBuildingInfo* const built = storage->record;
    EXPECT_EQ(built->state, -1);
    EXPECT_EQ(state().buildBuilding(storage, missing), 1);
    EXPECT_EQ(missing, 0);
    // Of 500 oil the storage takes 300. Money and state are checked right after the call, before
    // any wait for the server.
    EXPECT_EQ(me.oil, 200);
    EXPECT_EQ(built->state, 1);
    EXPECT_EQ(storage->remainSecs, 3600);
    EXPECT_EQ(me.busyWorkers, 1);

    // Another job now finds no free worker; nothing is charged.
    fort::Building* const hall = objectOf(20101);
    scene.current = hall;
    // The single worker is busy with the storage. That answer is -1, unlike the 0 given when there
    // is no next level to build.
    EXPECT_EQ(state().upLevel(hall, missing), -1);
    EXPECT_EQ(me.gold, 500);

    // Finish the storage with gems: 3600 s cost 15.
    EXPECT_EQ(state().fastBuilding(storage), 1);
    EXPECT_EQ(me.gem, 485);
    EXPECT_EQ(built->state, 2);
    EXPECT_EQ(built->maxstoregold, 1500);
    EXPECT_EQ(me.busyWorkers, 0);
    // The 1000 that was there before, plus the 1500 the finished storage adds.
    EXPECT_EQ(me.maxGold, 1000 + 1500);

    // Upgrade the town hall for 400 gold, then cancel it: half comes back.
    scene.current = hall;
    EXPECT_EQ(state().upLevel(hall, missing), 1);
    EXPECT_EQ(me.gold, 100);
    // The record is looked up by its cell and the object then read from it, because
    // onUpdateBuilding puts a new object in place of the old one and the pointer in hall may no
    // longer be good.
    fort::UserBuildingInfo* const hallRecord = state().findBuilding(43, 43);
    ASSERT_NE(hallRecord, nullptr);
    EXPECT_EQ(hallRecord->bid, 20102);
    EXPECT_EQ(hallRecord->state, 1);
    // The row's BuildTimeM of 10 minutes, in seconds.
    EXPECT_EQ(hallRecord->lasttime, 600);
    state().cancelBuild(hallRecord->building);
    // Half of the 400 paid is 200, added to the 100 left. The record goes back to the lower bid as
    // a finished building.
    EXPECT_EQ(me.gold, 300);
    EXPECT_EQ(hallRecord->bid, 20101);
    EXPECT_EQ(hallRecord->state, 2);

    // The top level (no next row) does nothing and sends nothing.
    fort::Building* const hut = objectOf(20201);
    scene.current = hut;
    EXPECT_EQ(state().upLevel(hut, missing), 0);
    EXPECT_EQ(hut->record->bid, 20201);
    EXPECT_EQ(me.gold, 300);

    // Remove an obstacle the base holds for 100 gold: a job of one minute.
    auto rock = std::make_unique<fort::UserBuildingInfo>();
    rock->bid = 90001;
    rock->state = 2;
    // The bare pointer is taken before the move and stays valid, as the record itself does not
    // move.
    fort::UserBuildingInfo* const rockRecord = rock.get();
    state().m_myBuildings.push_back(std::move(rock));
    fort::Building& stone = scene.add(table, 90001, 60, 60, rockRecord);
    // The request takes its position from the record, so the cell is set before the removal is
    // asked for; it goes out as 61, 61.
    rockRecord->x = 60;
    rockRecord->y = 60;
    EXPECT_EQ(state().removeBuilding(&stone, missing), 1);
    // The obstacle costs 100 of the 300 gold, and clearing it keeps the worker busy like any other
    // job.
    EXPECT_EQ(me.gold, 200);
    EXPECT_EQ(rockRecord->state, 1);
    EXPECT_EQ(me.busyWorkers, 1);

    // Harvest the gold mine after an hour: its row makes 3600 an hour and holds 500.
    fort::Building* const mine = objectOf(20501);
    // An hour would make 3600 gold, but the mine holds no more than 500, so 200 becomes 700. The
    // request still reports the full 3600 seconds.
    mine->harvestSecs = 3600;
    state().harvest(mine);
    EXPECT_EQ(me.gold, 700);
    EXPECT_EQ(mine->record->currestime, 0);
    // An empty producer gives nothing and sends nothing.
    fort::Building* const field = objectOf(20301);
    // Ten seconds at 60 an hour is a sixth of a unit, so there is nothing whole to collect.
    field->harvestSecs = 10;
    state().harvest(field);
    EXPECT_EQ(me.oil, 200);

    // Six calls changed something. The upgrade without a worker, the one past the top level and
    // the empty harvest must not appear among them.
    const std::vector<RecordedRequest> requests = received(6);
    struct Expected {
        const char* script;
        int ctrl;
        int x, y;  // 1-based
        int bid;   // -1: not sent
    };
    // In order: build, finish with gems, upgrade, cancel, remove, harvest. The upgrade names the
    // bid it starts from, 20101, while the cancel names the one under construction, 20102.
    const Expected expected[] = {
        {"buildingctrl3.php", 1, 31, 31, 20601}, {"buildingctrl3.php", 8, 31, 31, -1},
        {"buildingctrl3.php", 7, 44, 44, 20101}, {"buildingctrl3.php", 16, 44, 44, 20102},
        {"buildingctrl3.php", 9, 61, 61, 90001}, {"buildingctrl2.php", 4, 44, 50, -1},
    };
    // Must stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(requests.size(), std::size(expected));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const RecordedRequest& request = requests[i];
        const Expected& e = expected[i];
        EXPECT_EQ(request.script, e.script) << i;
        EXPECT_EQ(request.ctrl, e.ctrl) << i;
        EXPECT_EQ(request.param("x"), std::to_string(e.x)) << i;
        EXPECT_EQ(request.param("y"), std::to_string(e.y)) << i;
        if (e.bid >= 0) {
            EXPECT_EQ(request.param("bid"), std::to_string(e.bid)) << i;
        }
        EXPECT_EQ(request.param("msgnums"), std::to_string(msgnums + 1 + static_cast<int>(i))) << i;
    }
    EXPECT_EQ(requests[1].param("lasttime"), "3600");
    EXPECT_EQ(requests[5].param("restime"), "3600");
}

// The answer to a placement comes so late that the client sends the request again under the same
// message number. Neither the client nor the server may then build or charge a second time.
TEST_F(ConstructionLoopbackTest, APlacementAnsweredLateIsBuiltAndPaidOnce) {
    // A cannon at the server's price; the town hall allows two.
    table_test::loadText(table, table_test::buildText({{{"ID", "10101"}, {"ResName", "house"}, {"BuildingWidth", "2"},
                                                        {"Hitpoints", "420"}, {"BuildResource", "Gold"},
                                                        {"BuildCost", "250"}, {"BuildTimeM", "1"}}}));
    fort::UserInfo& me = state().m_myInfo;
    const int gold = me.gold;
    const std::size_t count = state().m_myBuildings.size();
    {
        // The late answer is tied to this object, so the purchase and the settling both happen
        // inside the block while it is alive.
        protocol_test::LateAnswer late(server, "buildingctrl3.php", 1);
        ASSERT_TRUE(late.injected());
        int missing = -1;
        state().addBuilding(10101, -1, -1);
        ASSERT_NE(scene.current, nullptr);
        ASSERT_EQ(state().buildBuilding(scene.current, missing), 1);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(protocol_test::sentAgainUnderOneNumber(late.arrivals()));
    }
    // Paid once at 250; a second charge would leave 500 less.
    EXPECT_EQ(me.gold, gold - 250);
    EXPECT_EQ(state().m_myBuildings.size(), count + 1);
    const Json::Value kept = server.accounts()[0];
    // The server's account must hold as many buildings as the client, which a placement carried
    // out twice would break.
    EXPECT_EQ(kept["buildings"].size(), state().m_myBuildings.size());
    int storedGold = 0;  // a payment leaves every store's contents written down
    for (const Json::Value& building : kept["buildings"]) {
        // A building without a storegold entry counts as 0, so all of them can be summed without
        // sorting out the stores.
        storedGold += building.get("storegold", 0).asInt();
    }
    EXPECT_EQ(storedGold, me.gold);
}

}  // namespace

namespace {

using building_test::BuildingTest;

// A waiting journal blocks the calls that change the base: they return 0, or simply return, before
// touching money, records or the request queue.
TEST_F(BuildingTest, WhileAJournalWaitsNoChangeIsMadeAndNothingIsSent) {
    // The journal is written before load, because loading is what puts the client into the waiting
    // state checked below.
    ASSERT_TRUE(fort::writeJournalFiles({{false, "buildingctrl2.php", "ctrl=4&x=1&y=1&restime=5&msgnums=3"}}));
    ASSERT_TRUE(client().load());
    client().resetRequests();
    ASSERT_EQ(client().journalState(), fort::HttpClient::kJournalWaiting);

    fort::UserInfo& me = state().m_myInfo;
    me.gold = me.oil = me.gem = 5000;
    me.maxGold = me.maxOil = 10000;
    me.workers = 1;
    table_test::loadText(table, table_test::buildText({{{"ID", "20102"}, {"ResName", "house"}, {"BuildingWidth", "2"},
                                                        {"BuildResource", "Gold"}, {"BuildCost", "400"}}}));
    // Every operation gets an object in the state it works on: a finished hall, an unbought
    // storage, a running job with an hour left, a standing obstacle and a mine with an hour of
    // production.
    fort::Building& hall = addOwnRecord(20101, 2, 20, 20);
    fort::Building& placed = addOwnRecord(20601, -1, 40, 40);
    fort::Building& growing = addOwnRecord(20101, 1, 60, 20);
    growing.setTime(3600, 3600, false);
    fort::Building& rock = addOwnRecord(90001, 2, 60, 60);
    fort::Building& mine = addOwnRecord(20501, 2, 30, 60);
    mine.harvestSecs = 3600;

    int missing = 0;
    scene.current = &placed;
    EXPECT_EQ(state().buildBuilding(&placed, missing), 0);
    scene.current = &hall;
    EXPECT_EQ(state().upLevel(&hall, missing), 0);
    // The overload that upgrades several buildings in one go must be held back like the single
    // one.
    EXPECT_EQ(state().upLevel(std::vector<fort::Building*>{&hall}, 100, missing), 0);
    EXPECT_EQ(state().fastBuilding(&growing), 0);
    // cancelBuild and harvest are not checked by a result here; the running job's state and the
    // mine's harvestSecs below show that they did nothing.
    state().cancelBuild(&growing);
    EXPECT_EQ(state().removeBuilding(&rock, missing), 0);
    state().harvest(&mine);

    EXPECT_EQ(me.gold, 5000);
    EXPECT_EQ(me.oil, 5000);
    EXPECT_EQ(me.gem, 5000);
    EXPECT_EQ(placed.record->state, -1);
    EXPECT_EQ(hall.record->bid, 20101);
    EXPECT_EQ(growing.record->state, 1);
    EXPECT_EQ(rock.record->state, 2);
    EXPECT_EQ(mine.harvestSecs, 3600);
    EXPECT_EQ(state().m_myBuildings.size(), 5u);
    EXPECT_TRUE(sent().empty());
}

}  // namespace

namespace {

TEST_F(BuildingTest, AServerRecordWithAnUnknownIdIsRefusedAndALongCountdownClamped) {
    // Builds a building message as it comes over the wire, with a job running in state 1; only the
    // bid and the remaining time vary.
    const auto building = [](int bid, int lasttime) {
        Json::Value message;
        message["cid"] = "building";
        message["bid"] = bid;
        message["state"] = 1;
        message["x"] = 10;
        message["y"] = 12;
        message["lasttime"] = lasttime;
        message["curtime"] = 1700000000;
        return message;
    };
    state().m_homeLoaded = false;
    // Ten years are cut to 3600 s, the length of the job for 20101, so a bad value cannot leave a
    // building locked for years.
    state().onProc(building(20101, 10 * 365 * 86400));  // ten years left of a one-hour job
    state().onProc(building(20199, 100));                // a level past the table
    // Only the known id made a record. The size is asserted first because the lines below index
    // the list.
    ASSERT_EQ(state().m_myBuildings.size(), 1u);
    EXPECT_EQ(state().m_myBuildings[0]->lasttime, 3600);
    EXPECT_EQ(state().m_myBuildings[0]->x, 9);  // 1-based on the wire
}

}  // namespace
