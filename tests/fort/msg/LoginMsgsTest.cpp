/*
 * Checks how the login messages fill the player's record, the base, the clock offset and the
 * version state. One test plays a whole scripted batch through a loopback server; the others hand
 * single messages to the listeners with the client paused, so that requests can be read from the
 * queue. Order matters: userinfo comes first, building messages then add to the list and the gold
 * and grain totals, and initok closes the base. Input that cannot be used must leave the earlier
 * state as it was, so those tests first deliver a good record and compare against it.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include <climits>
#include <string>
#include <vector>

#include "MsgFixture.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/datapack/CSVMgr.h"
#include "fort/hub/NotifyIds.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"

namespace {

using msg_test::building;
using msg_test::message;
using msg_test::MsgTest;
using protocol_test::NotifyLog;

// The fixture's clock.
constexpr int kNow = 1700000000;

// Both times are set against the fixture's clock: prottime gives 600 seconds of shield and curtime
// a server offset of 30. The name is percent-encoded, as the record holds it decoded while the
// key-value store keeps it as sent.
Json::Value userInfo(int uid) {
    return message("userinfo", {{"uid", uid},
                                {"sessionid", 77},
                                {"curlevel", 4},
                                {"exp", 120},
                                {"cup", 35},
                                {"gem", 260},
                                {"msgnums", 41},
                                {"zyvalue", 16},
                                {"uname", "%E7%8E%8B%E4%BA%8C"},
                                {"handle", "h-1"},
                                {"prottime", kNow + 600},
                                {"curtime", kNow + 30},
                                {"lifeday", 3},
                                {"days", 2}});
}

class LoginMsgsTest : public MsgTest {};

TEST_F(LoginMsgsTest, AScriptedLoginBatchGivesTheRecordTheBaseAndItsTotals) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    client().setBaseAddress(server.baseUrl());
    std::vector<Json::Value> batch = {
        userInfo(10042),
        building(20102, 44, 44, 2, {{"storegold", 800}, {"maxstoregold", 2500}, {"storeoil", 300},
                                    {"maxstoreoil", 2500}}),
        building(20201, 38, 44),
        building(20201, 38, 40, 1, {{"lasttime", 500}, {"curtime", kNow - 10}}),
        // More than it holds: cut to its capacity.
        building(20601, 38, 50, 2, {{"storegold", 2000}, {"maxstoregold", 1500}}),
        // An upgrade under way keeps its level's capacity.
        building(20602, 30, 50, 1, {{"storegold", 100}, {"maxstoregold", 1500}, {"lasttime", 90}}),
        building(20501, 44, 50, 2, {{"currestime", 40}, {"maxres", 1}, {"timeres", 1}}),
        building(30701, 20, 20),
        message("initok"),
        // The base is loaded: a late building is ignored.
        building(20401, 50, 50, 2, {{"storeoil", 700}, {"maxstoreoil", 1500}}),
    };
    // The 10 is the ctrl number that the login request carries, not the number of messages in the
    // batch.
    ASSERT_TRUE(server.scriptBatch("vellum_userctrl5.php", 10, batch));
    // The fixture pauses the client, so it has to be released before anything is sent. With the
    // version already accepted, login skips the version check, and the server sees just two
    // requests in the end.
    state().m_paused = false;
    state().m_versionOk = true;
    NotifyLog notes;

    client().login();
    ASSERT_TRUE(runUntil([this] { return state().m_loggedIn && client().requestCount() == 0; }));

    const fort::UserInfo& me = state().m_myInfo;
    EXPECT_EQ(me.uid, 10042);
    EXPECT_EQ(me.uname, "王二");
    EXPECT_EQ(me.curlevel, 4);
    EXPECT_EQ(me.gem, 260);
    EXPECT_EQ(me.protLeft, 600);
    EXPECT_EQ(state().m_serverTimeOffset, 30);
    EXPECT_EQ(state().m_msgNums, 41);
    EXPECT_EQ(state().m_checkInDays, 2);
    EXPECT_EQ(state().m_lifeDay, 3);

    // Seven buildings come before initok; the eighth, 20401, comes after it and is left out. The
    // indexes below follow the order of the batch.
    ASSERT_EQ(state().m_myBuildings.size(), 7u);
    // Tiles are 1-based in the message and 0-based in the record, so 44 becomes 43.
    const fort::UserBuildingInfo& hall = *state().m_myBuildings[0];
    EXPECT_EQ(hall.x, 43);
    EXPECT_EQ(hall.y, 43);
    EXPECT_EQ(state().m_myTownhallLevel, 2);
    const fort::UserBuildingInfo& hutUnderWay = *state().m_myBuildings[2];
    EXPECT_EQ(hutUnderWay.state, 1);
    EXPECT_EQ(hutUnderWay.lasttime, 500);
    // The 2000 sent is cut to the message's own maxstoregold of 1500.
    EXPECT_EQ(state().m_myBuildings[3]->storegold, 1500);
    // A producer takes its production from the table, not from the message.
    const fort::UserBuildingInfo& mine = *state().m_myBuildings[5];
    EXPECT_EQ(mine.maxres, 600);
    EXPECT_EQ(mine.timeres, 300);
    EXPECT_EQ(mine.currestime, 40);
    // The only hero building of the batch takes the first station, index 0.
    EXPECT_EQ(state().m_myBuildings[6]->stationIndex, 0);
    EXPECT_EQ(state().m_heroBuildingCount, 1);

    // Gold: 800 + 1500 + 100 of storages; capacity 2500 + 1500 + 1500 (the
    // upgrade counts what it held); grain 300 of 2500.
    EXPECT_EQ(me.gold, 2400);
    EXPECT_EQ(me.maxGold, 5500);
    EXPECT_EQ(me.oil, 300);
    EXPECT_EQ(me.maxOil, 2500);
    // Only the finished hut, in state 2, gives a worker. Busy workers count the buildings in state
    // 1, here the second hut and storage 20602, so 2 can stand beside 1.
    EXPECT_EQ(me.workers, 1);
    EXPECT_EQ(me.busyWorkers, 2);

    EXPECT_TRUE(state().m_homeLoaded);
    EXPECT_TRUE(state().m_firstLoginDone);
    EXPECT_EQ(state().m_gameMode, fort::LogicInfo::kModeHome);
    // Reads the store again, so that the two values below must have been saved and not just set.
    engine::KeyValueStore::instance().reload();
    EXPECT_EQ(engine::KeyValueStore::instance().getInteger("uid"), 10042);
    EXPECT_EQ(engine::KeyValueStore::instance().getString("uname"), "%E7%8E%8B%E4%BA%8C");
    // One money notification per building, and one for the settled totals.
    EXPECT_EQ(notes.ids, std::vector<int>(8, fort::NotifyId::MoneyChanged));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Once the base is loaded, the client asks for something more by itself, using the uid it has
    // just received.
    EXPECT_EQ(requests[1].script, "buildingctrl2.php");
    EXPECT_EQ(requests[1].ctrl, 17);
    EXPECT_EQ(requests[1].param("uid"), "10042");
}

// The one good building gives the state to compare with: one entry and 100 gold. In the cases,
// fields passed last to building replace its own, which is how a text or an oversized number gets
// into "bid". The case with neither an id nor a usable tile expects the complaint about the id, so
// the id has to be checked before the tiles.
TEST_F(LoginMsgsTest, ABuildingTheMessageCannotDescribeIsRefusedAndChangesNothing) {
    deliver(userInfo(10001));
    deliver(building(20101, 44, 44, 2, {{"storegold", 100}, {"maxstoregold", 1000}}));
    const struct {
        const char* what;
        Json::Value message;
        const char* reason;
    } cases[] = {
        {"an id the table lacks", building(20199, 10, 10), "not in the building table"},
        {"no id", message("building", {{"x", 5}, {"y", 5}, {"state", 2}}), "no \"bid\""},
        {"an id that is no number", building(0, 5, 5, 2, {{"bid", "town hall"}}), "\"bid\" is no 32-bit number"},
        {"an id beyond 32 bits", building(0, 5, 5, 2, {{"bid", Json::Int64(1) << 40}}), "no 32-bit number"},
        {"a tile off the grid", building(20601, 85, 5), "\"x\" 85 is outside 1 to 84"},
        {"tile 0", building(20601, 5, 0), "\"y\" 0 is outside 1 to 84"},
        {"a negative tile", building(20601, INT_MIN, 5), "outside 1 to 84"},
        {"no id and a tile off the grid", message("building", {{"x", INT_MIN}, {"y", 5}, {"state", 2}}),
         "no \"bid\""},
        {"no state", message("building", {{"bid", 20601}, {"x", 5}, {"y", 5}}), "no \"state\""},
        {"a state the server never sends", building(20601, 5, 5, -1), "\"state\" -1 is outside 1 to 2"},
        {"a state as an object", building(20601, 5, 5, 2, {{"state", Json::Value(Json::objectValue)}}),
         "no 32-bit number"},
    };
    // The log and the notification list are new for each case, so a reason logged for one case
    // cannot satisfy the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::LogCapture log;
        NotifyLog notes;
        deliver(c.message);
        EXPECT_EQ(state().m_myBuildings.size(), 1u);
        EXPECT_EQ(state().m_myInfo.gold, 100);
        EXPECT_TRUE(notes.ids.empty());
        EXPECT_TRUE(log.contains(c.reason)) << log.text();
    }
}

// A bad amount does not cost the player the building: it is still added, with that field as 0.
// Numbers sent as text are fine, so "1500" reads as 1500, while "lots" is logged and dropped.
TEST_F(LoginMsgsTest, NegativeOrUnreadableAmountsOfABuildingReadAsZero) {
    deliver(userInfo(10001));
    testing_support::LogCapture log;
    deliver(building(20601, 5, 5, 2,
                     {{"storegold", -400}, {"maxstoregold", "1500"}, {"lasttime", -3}, {"storeoil", "lots"}}));
    ASSERT_EQ(state().m_myBuildings.size(), 1u);
    EXPECT_EQ(state().m_myBuildings[0]->storegold, 0);
    EXPECT_EQ(state().m_myBuildings[0]->maxstoregold, 1500);
    EXPECT_EQ(state().m_myInfo.gold, 0);
    EXPECT_TRUE(log.contains("\"storegold\" negative, read as 0")) << log.text();
    EXPECT_TRUE(log.contains("\"storeoil\" no 32-bit number")) << log.text();
}

// Two such storages already add up to 4294967294, beyond a 32-bit int. The amounts also show that
// the limit on a storage is the message's maxstoregold, since the table's 1500 would give 4500 in
// total.
TEST_F(LoginMsgsTest, StoredGoldThatWouldOverflowTheTotalIsClamped) {
    deliver(userInfo(10001));
    for (int x = 1; x <= 3; ++x) {
        deliver(building(20601, x, 1, 2, {{"storegold", INT_MAX}, {"maxstoregold", INT_MAX}}));
    }
    EXPECT_EQ(state().m_myInfo.gold, INT_MAX);
    EXPECT_EQ(state().m_myInfo.maxGold, INT_MAX);
}

// A missing uid, zero and a negative one are treated alike. The building delivered before has to
// survive too, so the refusal must come before any of the base is touched.
TEST_F(LoginMsgsTest, AnOwnRecordWithoutAnAccountIdIsRefusedWhole) {
    deliver(userInfo(10001));
    deliver(building(20201, 5, 5));
    for (const Json::Value& bad : {message("userinfo", {{"sessionid", 1}}), userInfo(0), userInfo(-5)}) {
        testing_support::LogCapture log;
        deliver(bad);
        EXPECT_EQ(state().m_myInfo.uid, 10001);
        EXPECT_EQ(state().m_myBuildings.size(), 1u);
        EXPECT_TRUE(log.contains("userinfo refused")) << log.text();
    }
}

// The shield left is prottime minus the local clock, never below 0. INT_MIN minus kNow would
// overflow an int, yet has to give 0, and INT_MAX gives 447483647. The far-off curtime does not
// shorten the shield, which shows that the server offset plays no part in it.
TEST_F(LoginMsgsTest, ShieldAndClockTimesStayWithin32Bits) {
    const struct {
        int prottime;
        int protLeft;
    } shields[] = {{INT_MIN, 0}, {kNow, 0}, {kNow + 1, 1}, {INT_MAX, INT_MAX - kNow}};
    for (const auto& c : shields) {
        SCOPED_TRACE(c.prottime);
        Json::Value info = userInfo(10001);
        info["prottime"] = c.prottime;
        info["curtime"] = INT_MAX;
        deliver(info);
        EXPECT_EQ(state().m_myInfo.protLeft, c.protLeft);
        EXPECT_EQ(state().m_serverTimeOffset, INT_MAX - kNow);
        // The largest sum that still fits: 1700000000 plus the offset 447483647 is exactly
        // INT_MAX.
        EXPECT_EQ(state().serverTime(), INT_MAX);
    }
}

// The first message sets the offset to 5, so each refused one can be seen to leave it alone. Zero
// is refused like a missing or unreadable time.
TEST_F(LoginMsgsTest, AServerTimeMustBeATime) {
    deliver(message("time", {{"curtime", kNow + 5}}));
    ASSERT_EQ(state().m_serverTimeOffset, 5);
    for (const Json::Value& bad : {message("time"), message("time", {{"curtime", 0}}),
                                   message("time", {{"curtime", "soon"}})}) {
        deliver(bad);
        EXPECT_EQ(state().m_serverTimeOffset, 5);
    }
    // A record without the time keeps the offset it had.
    Json::Value info = userInfo(10001);
    info.removeMember("curtime");
    deliver(info);
    EXPECT_EQ(state().m_serverTimeOffset, 5);
}

// The versions are set by hand to differ, so the order in the file shows: 7 for csv and then 2 for
// json, each as four little-endian bytes.
TEST_F(LoginMsgsTest, TheAcceptedVersionStoresThePackVersionsAndLogsIn) {
    fort::CSVMgr::getSingleton().setCsvVersion(7);
    fort::CSVMgr::getSingleton().setJsonVersion(2);
    deliver(message("ver", {{"verok", 1}, {"url", ""}}));
    EXPECT_TRUE(state().m_versionOk);
    EXPECT_EQ(roots.writable().read("main.dat"), std::string("\x07\0\0\0\x02\0\0\0", 8));
    // The request stays queued because the fixture is paused. The user id is "player-one" from
    // ScreenLog, with its hyphen percent-encoded as %2D.
    EXPECT_EQ(queued(), std::vector<std::string>{"vellum_userctrl5.php?ctrl=10&upid=1&upuid=player%2Done"});
    EXPECT_TRUE(screens.updates.empty());
}

// Refusal stops the login at this point: no request is queued and main.dat is not written, so it
// reads as empty.
TEST_F(LoginMsgsTest, ARefusedVersionShowsWhereANewerClientIs) {
    deliver(message("ver", {{"verok", 0}, {"url", "http://example.invalid/new"}}));
    EXPECT_FALSE(state().m_versionOk);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(screens.updates, std::vector<std::string>{"http://example.invalid/new"});
    EXPECT_EQ(roots.writable().read("main.dat"), "");
}

}  // namespace
