// The army against the loopback server: a login brings the barracks, the
// troop housing and their contents; queueing at the barracks screen and
// closing it settles the queue and the money with the exact requests.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "ArmyFixture.h"
#include "fort/net/ClientFixture.h"
#include "fort/table/BuildingMgr.h"
#include "support/LoopbackServer.h"

namespace {

using testing_support::LoopbackServer;

constexpr const char* kLoginScript = "vellum_userctrl5.php";
constexpr int kLoginCtrl = 10;

// The message for one working building. It has no capacity in it; that has to come from the
// building table.
Json::Value building(int bid, int x, int y) {
    Json::Value value;
    value["cid"] = "building";
    value["bid"] = bid;
    value["x"] = x;
    value["y"] = y;
    value["state"] = 2;
    return value;
}

class ArmyLoginTest : public protocol_test::ClientTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "the loopback server did not start";
        ASSERT_TRUE(server.finishTutorial());  // the developed starter base
        ASSERT_TRUE(client().setBaseAddress(server.baseUrl()));
        state().m_versionOk = true;
        using table_test::Row;
        // The capacities of 20 expected after the login are the HousingSpace of the rows for 30101
        // and 30201, so both rows must be present before the messages arrive.
        table_test::loadText(m_buildings, table_test::buildText({
                                              Row{{"ID", "20101"}, {"MaxStoredGold", "1000"}, {"MaxStoredElixir", "1000"}},
                                              Row{{"ID", "30101"}, {"HousingSpace", "20"}},
                                              Row{{"ID", "30201"}, {"HousingSpace", "20"}},
                                          }));
        table_test::loadText(m_units, army_test::unitTable());
    }

    LoopbackServer server;

private:
    // This fixture does not derive from ArmyTest and has to install its own tables. Each table is
    // declared before the scope that uses it, so it is destroyed after it.
    fort::BuildingMgr m_buildings;
    fort::ScopedTable<fort::BuildingMgr> m_useBuildings{m_buildings};
    fort::PersonMgr m_units;
    fort::ScopedTable<fort::PersonMgr> m_useUnits{m_units};
};

TEST_F(ArmyLoginTest, ClosingTheBarracksSettlesTheQueueAndTheMoneyWithTheServer) {
    // Two units of 10101, the first with 15 of its 20 s left. nums says how many pid/num pairs
    // follow, and an offtime of 0 leaves no time to catch up.
    Json::Value queue;
    queue["cid"] = "barrackinfo";
    queue["barrackid"] = 0;
    queue["offtime"] = 0;
    queue["lasttime"] = 15;
    queue["nums"] = 1;
    queue["pid0"] = 10101;
    queue["num0"] = 2;
    Json::Value housing;
    housing["cid"] = "troophousinginfo";
    housing["troophousingid"] = 0;
    housing["nums"] = 1;
    housing["pid0"] = 10101;
    housing["num0"] = 3;
    for (const Json::Value& message : {building(30201, 10, 12), building(30101, 20, 20), queue, housing}) {
        ASSERT_TRUE(server.push(message, kLoginScript, kLoginCtrl));
    }
    client().login();
    ASSERT_TRUE(runUntil([&] { return state().m_loggedIn; }));
    ASSERT_TRUE(settle());

    const fort::BarrackInfo* const barracks = state().getBarrackInfo(0);
    ASSERT_NE(barracks, nullptr);
    EXPECT_EQ(barracks->capacity, 20);
    EXPECT_EQ(barracks->lastTime, 15);
    EXPECT_EQ(state().m_troophousings.at(0).entries.at(0).count, 3);
    EXPECT_EQ(state().m_housingCapacity, 20);
    // Queued units take up space as well: 3 housed and 2 queued, one space each.
    EXPECT_EQ(state().m_housingUsed, 5);

    // Drops the login's own requests, so that the count below covers the barracks screen alone.
    ASSERT_TRUE(server.clearRequests());
    state().m_myInfo.oil = 1000;
    state().m_myInfo.maxOil = 1000;
    state().onOpenBarrack(0);
    // 1 reports a new entry in the queue. The next two calls return 0 because 10101 is already
    // queued and only its count goes up, from 2 to 4; the removal then brings it to 3.
    EXPECT_EQ(state().addSoldier2Barrack(0, 10401), 1);
    EXPECT_EQ(state().addSoldier2Barrack(0, 10101), 0);
    EXPECT_EQ(state().addSoldier2Barrack(0, 10101), 0);
    state().delSoldier2Barrack(0, 10101);
    state().onCloseBarrack(0);
    ASSERT_TRUE(settle());

    const std::vector<testing_support::RecordedRequest> requests = server.requests();
    // Adding and taking out send nothing themselves. Closing sends one post for the queue and one
    // for the money.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].script, "buildingctrl2.php");
    EXPECT_EQ(requests[0].ctrl, 10);
    const std::string& posted = requests[0].raw;
    // The head keeps the server's 15 s through all the changes. The text is searched in two
    // pieces, leaving the message number between them open.
    EXPECT_NE(posted.find("ctrl=10&barrackid=0&lasttime=15&nums=2&msgnums="), std::string::npos) << posted;
    EXPECT_NE(posted.find("&pid0=10101&num0=3&pid1=10401&num1=1"), std::string::npos) << posted;
    EXPECT_EQ(requests[1].ctrl, 12);
    EXPECT_EQ(requests[1].param("m0"), "0");
    EXPECT_EQ(requests[1].param("m1"), "0");
    EXPECT_EQ(requests[1].param("m2"), "275");  // 250 + 25 + 25, then 25 back
    EXPECT_EQ(state().m_myInfo.oil, 725);
}

}  // namespace
