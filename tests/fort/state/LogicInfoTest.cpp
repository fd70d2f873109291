/*
 * Feeds server messages to the player state and checks what they change. A message is built as
 * JSON, goes through the listener hub and reaches the state's onProc(), which acts on its "cid";
 * the results are read from the state's fields, the stored account and the queued requests. In a
 * login, the version verdict queues the login request, "userinfo" replaces the own record, and
 * "initok" completes the loading and stores the account. The remaining tests cover registration,
 * the mode queries and the return to the app.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "fort/hub/NotifyIds.h"
#include "fort/net/JournalFiles.h"
#include "fort/net/ClientFixture.h"

namespace {

using fort::HttpClient;
using fort::LogicInfo;
using protocol_test::ClientTest;
using protocol_test::NotifyLog;

// Carries nothing but the "cid"; a test adds the fields it needs, and those left out must be read
// as absent without failing.
Json::Value message(const std::string& cid) {
    Json::Value value;
    value["cid"] = cid;
    return value;
}

class LogicInfoTest : public ClientTest {
protected:
    LogicInfoTest() { state().m_paused = true; }  // requests stay queued for reading

    // Goes through the hub and not straight to the state, so a test also fails if the state is not
    // registered as a listener.
    void deliver(const Json::Value& value) { fort::NetListenerMgr::getSingleton().onProc(value); }

    std::vector<std::string> queued() {
        std::vector<std::string> all;
        for (const auto& node : client().requests()) {
            all.push_back(node.path + "?" + node.params);
        }
        return all;
    }
};

// The account is read during construction, so the values have to be in the store before restart()
// builds the state anew. The name is stored percent-encoded and held decoded.
TEST_F(LogicInfoTest, ConstructionReadsTheStoredAccountAndListensFirst) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setInteger("uid", 10007);
    store.setString("uname", "%E7%8E%8B%20a");
    ASSERT_TRUE(store.flush());
    restart();
    EXPECT_EQ(state().m_localUID, 10007);
    EXPECT_EQ(state().m_localName, "王 a");
    const auto listeners = fort::NetListenerMgr::getSingleton().listeners();
    ASSERT_FALSE(listeners.empty());
    EXPECT_EQ(listeners.front(), &state());
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeWaiting);
    EXPECT_EQ(state().m_journalTotal, -1);
}

TEST_F(LogicInfoTest, NoStoredAccountReadsAsNone) {
    EXPECT_EQ(state().m_localUID, 0);
    EXPECT_EQ(state().m_localName, "");
}

// The record is replaced, not merged: gold was 500 and the message names none, so it becomes 0.
// The old buildings go too, and m_homeLoaded stays false until "initok". The name is decoded, with
// "+" as a space, but the handle is kept as it came, since "%2F" must stay encoded.
TEST_F(LogicInfoTest, TheOwnRecordComesFromUserInfo) {
    state().m_myBuildings.push_back(std::make_unique<fort::UserBuildingInfo>());
    state().m_homeLoaded = true;
    state().m_myInfo.gold = 500;
    Json::Value info = message("userinfo");
    info["uid"] = "10001";  // numbers may travel as text
    info["sessionid"] = 99;
    info["curlevel"] = 3;
    info["exp"] = 40;
    info["cup"] = 12;
    info["gem"] = 480;
    info["msgnums"] = 57;
    info["zyvalue"] = 16;
    info["uname"] = "%E7%8E%8B+b";
    info["handle"] = "ab%2F";
    info["prottime"] = static_cast<int>(kNow) + 300;
    info["curtime"] = static_cast<int>(kNow) + 42;
    deliver(info);

    const fort::UserInfo& me = state().m_myInfo;
    EXPECT_EQ(me.uid, 10001);
    EXPECT_EQ(me.sessionid, 99);
    EXPECT_EQ(me.curlevel, 3);
    EXPECT_EQ(me.exp, 40);
    EXPECT_EQ(me.cup, 12);
    EXPECT_EQ(me.gem, 480);
    EXPECT_EQ(me.gold, 0);
    EXPECT_EQ(me.uname, "王 b");
    EXPECT_EQ(me.handle, "ab%2F");  // as received
    // Counted from kNow; counting from the message's own curtime would give 258.
    EXPECT_EQ(me.protLeft, 300);
    EXPECT_EQ(state().m_msgNums, 57);
    EXPECT_EQ(state().m_zyValue, 16);
    EXPECT_EQ(state().m_serverTimeOffset, 42);
    EXPECT_EQ(state().serverTime(), static_cast<int>(kNow) + 42);
    EXPECT_EQ(state().m_keepAliveTime, static_cast<int>(kNow));
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeHome);
    EXPECT_FALSE(state().m_homeLoaded);
    EXPECT_TRUE(state().m_myBuildings.empty());

    info["prottime"] = static_cast<int>(kNow) - 5;  // a shield in the past leaves none
    deliver(info);
    EXPECT_EQ(state().m_myInfo.protLeft, 0);
}

// Gold above the capacity is cut to it, 900 to 700. The uid and name are copied to the local
// account and written to the store, where the name is percent-encoded again.
TEST_F(LogicInfoTest, InitOkStoresTheAccountAndMarksTheLogin) {
    state().m_myInfo.uid = 10003;
    state().m_myInfo.uname = "王 a";
    state().m_myInfo.gold = 900;
    state().m_myInfo.maxGold = 700;
    deliver(message("initok"));
    EXPECT_TRUE(state().m_homeLoaded);
    EXPECT_TRUE(state().m_loggedIn);
    EXPECT_TRUE(state().m_firstLoginDone);
    EXPECT_EQ(state().m_myInfo.gold, 700);
    EXPECT_EQ(state().m_localUID, 10003);
    EXPECT_EQ(state().m_localName, "王 a");
    engine::KeyValueStore::instance().reload();  // from the file, so it was flushed
    EXPECT_EQ(engine::KeyValueStore::instance().getInteger("uid"), 10003);
    EXPECT_EQ(engine::KeyValueStore::instance().getString("uname"), "%E7%8E%8B%20a");
    EXPECT_EQ(queued(), std::vector<std::string>{"buildingctrl2.php?ctrl=17"});
}

// The journal file has to exist before load() reads it. With a request still waiting from it,
// "initok" marks the player as logged in but does not mark the first login as done.
TEST_F(LogicInfoTest, InitOkOfAWaitingJournalLeavesTheFirstLoginOpen) {
    ASSERT_TRUE(fort::writeJournalFiles({{false, "a.php", "ctrl=1"}}));
    ASSERT_TRUE(client().load());
    deliver(message("initok"));
    EXPECT_FALSE(state().m_firstLoginDone);
    EXPECT_TRUE(state().m_loggedIn);
}

TEST_F(LogicInfoTest, TheVersionVerdictLogsInOrWaits) {
    Json::Value refused = message("ver");
    refused["verok"] = 0;
    deliver(refused);
    EXPECT_FALSE(state().m_versionOk);
    EXPECT_TRUE(queued().empty());

    // The verdict may come as text as well as a number. Only acceptance queues the login, whose
    // account name is percent-encoded, so its slash travels as "%2F".
    Json::Value accepted = message("ver");
    accepted["verok"] = "1";
    deliver(accepted);
    EXPECT_TRUE(state().m_versionOk);
    EXPECT_EQ(queued(), std::vector<std::string>{"vellum_userctrl5.php?ctrl=10&upid=1&upuid=player%2Done"});
}

// The offset is server time minus local time and may be negative: (kNow - 8) - kNow = -8. The
// keep-alive time takes the local clock, not the server's.
TEST_F(LogicInfoTest, TheServerClockMovesTheOffset) {
    Json::Value time = message("time");
    time["curtime"] = static_cast<int>(kNow) - 8;
    deliver(time);
    EXPECT_EQ(state().m_serverTimeOffset, -8);
    EXPECT_EQ(state().m_keepAliveTime, static_cast<int>(kNow));
}

// onProc() must return true even for an unknown "cid", a message without its fields, or a null
// value, so that later listeners still get their turn.
TEST_F(LogicInfoTest, EveryMessageLetsTheDeliveryGoOn) {
    for (const char* cid : {"initok", "userinfo", "time", "ver", "nonsense", ""}) {
        EXPECT_TRUE(state().onProc(message(cid))) << cid;
    }
    EXPECT_TRUE(state().onProc(Json::Value()));  // a missing batch member
}

// The name stays plain in the state and is encoded only in the request, where its two characters
// become six UTF-8 bytes. No credentials were given here, so the message counter starts at 0 and
// the request carries 1.
TEST_F(LogicInfoTest, RegisteringANewPlayerSendsAndStoresTheName) {
    state().m_myInfo.uid = 10004;
    NotifyLog notes;
    state().regPlayer(2, "新人");
    EXPECT_EQ(state().m_myInfo.uname, "新人");
    EXPECT_EQ(state().m_localName, "新人");
    EXPECT_EQ(state().m_localUID, 10004);
    EXPECT_EQ(notes.ids, std::vector<int>{fort::NotifyId::MoneyChanged});
    EXPECT_EQ(queued(),
              std::vector<std::string>{"vellum_hero2ctrl2.php?ctrl=8&index=2&uname=%E6%96%B0%E4%BA%BA&msgnums=1"});
}

// Modes 2, 3, 6 and 7 count as attacks, but only 2 as a real one and only 1 as normal. Hero ids
// begin at 30000.
TEST_F(LogicInfoTest, ModeTests) {
    struct Case {
        int mode;
        bool attack, realAttack, normal, stage, defence;
    };
    const Case cases[] = {
        {0, false, false, false, false, false}, {1, false, false, true, false, false},
        {2, true, true, false, false, false},   {3, true, false, false, false, false},
        {4, false, false, false, false, false}, {6, true, false, false, true, false},
        {7, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        state().m_gameMode = c.mode;
        EXPECT_EQ(state().isAttackMode(), c.attack);
        EXPECT_EQ(state().isRealAttackMode(), c.realAttack);
        EXPECT_EQ(state().isNormalMode(), c.normal);
        EXPECT_EQ(state().isAttackStage(), c.stage);
        EXPECT_EQ(state().isAttackStageDef(), c.defence);
    }
    EXPECT_FALSE(LogicInfo::isHero(29999));
    EXPECT_TRUE(LogicInfo::isHero(30000));
}

// While m_paused is set, findUser() only queues its request. The flag is cleared by hand before
// onResume(), which then sends the head of the queue.
TEST_F(LogicInfoTest, ResumeNotesTheTimeAndSendsTheHeadAgain) {
    client().findUser();
    EXPECT_EQ(client().inFlight(), nullptr);
    state().m_paused = false;
    state().onResume();
    EXPECT_EQ(state().m_resumeTime, static_cast<int>(kNow));
    EXPECT_NE(client().inFlight(), nullptr);
}

}  // namespace
