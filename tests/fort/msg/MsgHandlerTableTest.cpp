/*
 * Checks the table that maps a message's cid to its handler, and how the player state dispatches
 * through it. A kind is either handled, with a function to find, or waiting, known by name
 * together with what it waits for but without a function. The two lists below mirror the standard
 * table, so a kind added there has to be listed here as well. The dispatch test then sends waiting
 * kinds and malformed values to a filled state and expects it unchanged.
 */
#include "fort/msg/MsgHandlerTable.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <map>
#include <set>
#include <string>

#include "MsgFixture.h"
#include "support/LogCapture.h"

namespace {

using fort::MsgHandlerTable;
using msg_test::message;
using msg_test::MsgTest;

// Every kind the server sends, and what the waiting ones wait for.
const std::set<std::string> kHandled = {
    "initok", "userinfo", "building", "time", "ver", "rankuserinfo", "info", "err", "exit", "rankok", "usergem",
    "noticeinfo", "useraward", "mail", "msg2", "userattackinfo", "attackusererr", "7dayinfo", "csvinfo",
    "atkcupinfo", "attacklogend", "battlelogend",
    "baseclaninfo", "claninfo", "clanuserinfo", "otherbaseclaninfo", "clantopend", "clantchatinfo",
    "clantchatinfoend",
    "ohero2baseinfo", "hero2baseinfo", "cardbaginfo", "cardbaginfoend", "randomherocard", "randomherocard3",
    "bagcardskill", "getawardcard", "ocardbaginfo", "ocardbaginfoend",
    "taskinfo", "achievement", "useractivityinfo",
    "userrand", "otheruser", "otheruserok", "visitotherok", "otherbuilding", "battlelog", "attacklog", "replay",
    "stageok", "userstage", "stagelifeinfo", "barrackinfo", "troophousinginfo", "othertroophousinginfo",
    "soldierupgrade"};
// Maps a waiting kind to the text that waitsFor must return for it. While the map is empty, the
// loops over it run no checks.
const std::map<std::string, std::string> kWaiting = {
};

TEST(MsgHandlerTableTest, TheStandardTableKnowsEveryKindEitherHandledOrWaiting) {
    const MsgHandlerTable& table = MsgHandlerTable::standard();
    // Together with the lookups below, the equal count shows that the table holds no kind missing
    // from these lists. A kind must stand in just one of them, or the sum is too high.
    EXPECT_EQ(table.kinds().size(), kHandled.size() + kWaiting.size());
    for (const std::string& cid : kHandled) {
        SCOPED_TRACE(cid);
        EXPECT_NE(table.find(cid), nullptr);
        EXPECT_FALSE(table.isWaiting(cid));
    }
    for (const auto& [cid, waitsFor] : kWaiting) {
        SCOPED_TRACE(cid);
        EXPECT_TRUE(table.knows(cid));
        EXPECT_EQ(table.find(cid), nullptr);
        // The next line compares the text behind the pointer with a std::string, so a null has to
        // end the test here.
        ASSERT_NE(table.waitsFor(cid), nullptr);
        EXPECT_EQ(table.waitsFor(cid), waitsFor);
    }
    EXPECT_FALSE(table.knows("nonsense"));
    EXPECT_EQ(table.find(""), nullptr);
}

// Registering a handler also has to clear the waiting mark, or the kind would count as both.
TEST(MsgHandlerTableTest, AHandlerTakesTheWaitingKindsPlace) {
    MsgHandlerTable table;
    table.addWaiting("claninfo", "clan state");
    table.add("claninfo", [](fort::LogicInfo&, const Json::Value&) {});
    EXPECT_FALSE(table.isWaiting("claninfo"));
    EXPECT_NE(table.find("claninfo"), nullptr);
}

class DispatchTest : public MsgTest {};

TEST_F(DispatchTest, EveryMessageLetsTheDeliveryGoOnAndWaitingKindsChangeNothing) {
    deliver(message("userinfo", {{"uid", 10001}, {"sessionid", 5}, {"gem", 40}, {"curtime", 1700000000}}));
    deliver(msg_test::building(20101, 44, 44, 2, {{"storegold", 300}, {"maxstoregold", 1000}}));
    for (const auto& entry : kWaiting) {
        SCOPED_TRACE(entry.first);
        // The fields the kind would fill, with plausible values.
        Json::Value waiting = message(entry.first, {{"uid", 99}, {"gem", 1}, {"gold", 5000}, {"bid", 20101},
                                                    {"x", 1}, {"y", 1}, {"nums", 2}, {"logid", 3}});
        // onProc is called directly, not through deliver, because its return value is what is
        // checked: true lets the delivery go on to other listeners.
        EXPECT_TRUE(state().onProc(waiting));
        EXPECT_EQ(state().m_myInfo.uid, 10001);
        EXPECT_EQ(state().m_myInfo.gem, 40);
        EXPECT_EQ(state().m_myInfo.gold, 300);
        EXPECT_EQ(state().m_myBuildings.size(), 1u);
        EXPECT_TRUE(state().m_otherBuildings.empty());
        EXPECT_EQ(state().m_gameMode, fort::LogicInfo::kModeHome);
    }
    testing_support::LogCapture log;
    // Null, an array, a text and a number have no fields to look up a cid in; the last value is an
    // object whose cid is empty. None may stop the delivery.
    for (const Json::Value& odd :
         {Json::Value(), Json::Value(Json::arrayValue), Json::Value("initok"), Json::Value(7), message("")}) {
        EXPECT_TRUE(state().onProc(odd));
    }
    EXPECT_TRUE(log.contains("not a JSON object")) << log.text();
    EXPECT_EQ(state().m_myInfo.uid, 10001);
}

}  // namespace
