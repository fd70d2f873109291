/*
 * Delivers server messages to the client and checks what they leave in the battle state, the stage
 * tables and the queue of requests. Battle log entries carry their score as packed text, which the
 * helpers build so that one field at a time can be missing. The stage tests add their own map and
 * defence tables, and layout files that are read when stageok arrives. Order matters there: the
 * stage is chosen before stageok, and a defence stage also needs the own base loaded first.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "BattleFixture.h"
#include "fort/battle/DefenceStageMgr.h"
#include "fort/battle/MapMgr.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/util/Base32.h"
#include "support/LogCapture.h"

namespace {

using battle_test::BattleTest;
using battle_test::field;
using battle_test::message;
using fort::LogicInfo;
using protocol_test::NotifyLog;

// Packs a score the way log entries carry it: raw bytes, zlib, then Base32 text. The buffer starts
// at compressBound's worst case; compress then stores the true length in size, and without the
// resize the unused tail would be encoded too.
std::string resultText(const fort::FightScoreInfo& score) {
    const fort::FightScoreInfo::Bytes bytes = score.toBytes();
    uLongf size = compressBound(bytes.size());
    std::vector<std::uint8_t> out(size);
    compress(out.data(), &size, bytes.data(), bytes.size());
    out.resize(size);
    return EncodeBase32(out);
}

// An id of 0 stands for a missing player; the gold of 321 is a marker showing that the packed
// score was really read back.
fort::FightScoreInfo between(int attacker, int defender) {
    fort::FightScoreInfo score;
    score.attacker.uid = attacker;
    score.defender.uid = defender;
    score.gold = 321;
    return score;
}

// The isattack of 0 matters to the strike-back test, which looks for the entry where it turns to
// 1.
Json::Value logEntry(const char* kind, int logid, const std::string& result) {
    return message(kind, {{"logid", logid}, {"star", 2}, {"battletime", 1700000000}, {"isattack", 0},
                          {"clientver", 1403210}, {"result", result}});
}

class BattleMsgsTest : public BattleTest {};

TEST_F(BattleMsgsTest, BattleLogEntriesNeedALogIdAndTwoPlayers) {
    const struct {
        const char* what;
        int logid;
        std::string result;
        bool kept;
    } cases[] = {
        {"a battle", 5, resultText(between(10002, 10001)), true},
        {"no log id", 0, resultText(between(10002, 10001)), false},
        {"no attacker", 6, resultText(between(0, 10001)), false},
        {"no defender", 7, resultText(between(10002, 0)), false},
        {"a result that does not decode", 8, "!!!!", false},
    };
    for (const char* kind : {"battlelog", "attacklog"}) {
        SCOPED_TRACE(kind);
        std::vector<fort::FightMsg>& list =
            std::string(kind) == "battlelog" ? state().m_defenceLogs : state().m_attackLogs;
        list.clear();
        testing_support::LogCapture quiet;
        for (const auto& c : cases) {
            deliver(logEntry(kind, c.logid, c.result));
            // A refused entry leaves the previous one at the back: after log id 5 is kept, the
            // case with id 0 still finds 5 there, so the comparison is false as expected. This
            // works because the cases use different ids.
            EXPECT_EQ(!list.empty() && list.back().logid == c.logid, c.kept) << c.what;
        }
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].star, 2);
        EXPECT_EQ(list[0].clientver, 1403210);
        EXPECT_EQ(list[0].score.gold, 321);
    }
    // Asking again empties each list first.
    client().requestBattleLog();
    EXPECT_TRUE(state().m_defenceLogs.empty());
    EXPECT_EQ(state().m_attackLogs.size(), 1u);
    client().requestMyBattleLog();
    EXPECT_TRUE(state().m_attackLogs.empty());
}

TEST_F(BattleMsgsTest, StrikingBackMarksTheDefenceEntry) {
    deliver(logEntry("battlelog", 5, resultText(between(10002, 10001))));
    deliver(logEntry("battlelog", 6, resultText(between(10003, 10001))));
    // The argument is a log id, not a position: 6 finds the second entry, at index 1.
    state().revenge(6);
    EXPECT_EQ(state().m_defenceLogs[0].isattack, 0);
    EXPECT_EQ(state().m_defenceLogs[1].isattack, 1);
}

TEST_F(BattleMsgsTest, AVisitIsNoRaid) {
    deliver(message("otheruser", {{"uid", 10002}}));
    deliver(message("otherbuilding", {{"bid", 20101}, {"x", 41}, {"y", 41}, {"state", 2}}));
    // Set beforehand, so that a visit clearing the flag would be noticed.
    state().m_fightStopped = true;
    deliver(message("visitotherok"));
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeVisit);
    EXPECT_TRUE(state().m_fightStopped);
    EXPECT_EQ(scene.basesLoaded, 1);
}

TEST_F(BattleMsgsTest, AnOpponentWithoutAnIdChangesNothing) {
    state().m_otherInfo.uid = 777;
    testing_support::LogCapture log;
    deliver(message("otheruser", {{"uname", "x"}}));
    EXPECT_EQ(state().m_otherInfo.uid, 777);
    EXPECT_TRUE(log.contains("otheruser refused")) << log.text();
}

class StageTest : public BattleTest {
protected:
    StageTest() : m_useMap(m_map), m_useDefence(m_defence) {
        // Row 1001 is the defence stage: it pairs with row 1 of the defence table, as the star and
        // running stage checks below show.
        const std::string map = "id,x,y,name,gold,oil,heroid\n1,10,10,a,0,0,0\n2,20,20,b,0,0,0\n1001,0,0,d,0,0,0\n";
        m_map.reloadFromMem(map.data(), map.size());
        const std::string defence =
            "id,sid0,snums0,sid1,snums1,sid2,snums2,sid3,snums3,sid4,snums4,sid5,snums5,"
            "hid0,hlevel0,hid1,hlevel1,hid2,hlevel2,hid3,hlevel3,hid4,hlevel4,hid5,hlevel5,hid6,hlevel6\n"
            "1,10101,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
        m_defence.reloadFromMem(defence.data(), defence.size());
    }

    // Declared before the ScopedTable members that are handed them, so the tables are built first
    // and destroyed last.
    fort::MapMgr m_map;
    fort::DefenceStageMgr m_defence;

private:
    fort::ScopedTable<fort::MapMgr> m_useMap;
    fort::ScopedTable<fort::DefenceStageMgr> m_useDefence;
};

TEST_F(StageTest, ACampaignStageBuildsItsLayoutTwoTilesIn) {
    // Tiles shift by one overall: two are added for the inset and the 1-based reading takes one
    // off, so x 40 becomes 40 + 2 - 1 = 41 and y 31 becomes 32.
    roots.assets().write("stage002.json",
                         R"({"cid":"cmbmsg","nums":3,
                             "c0":{"cid":"otherbuilding","bid":20101,"x":40,"y":40,"state":2,"storegold":300,
                                   "maxstoregold":1000},
                             "c1":{"cid":"otherbuilding","bid":10301,"x":30,"y":31,"state":2},
                             "c2":{"cid":"otherbuilding","bid":10301,"x":90,"y":31,"state":2},
                             "c3":{"cid":"otherbuilding","bid":10301,"x":32,"y":31,"state":2}})");
    state().attackStage(2);
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(queued().back().rfind("vellum_stagectrl.php?ctrl=1", 0), 0u) << queued().back();
    NotifyLog notes;
    testing_support::LogCapture log;
    deliver(message("stageok", {{"gold", 700}, {"oil", 800}}));
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeStage);
    EXPECT_EQ(state().m_otherInfo.gold, 700);
    // Three parts counted: the one off the grid is refused, the fourth never read.
    ASSERT_EQ(state().m_otherBuildings.size(), 2u);
    EXPECT_EQ(state().m_otherBuildings[0]->x, 41);
    EXPECT_EQ(state().m_otherBuildings[0]->y, 41);
    EXPECT_EQ(state().m_otherBuildings[1]->y, 32);
    EXPECT_EQ(scene.basesLoaded, 1);
    EXPECT_EQ(notes.ids.back(), fort::NotifyId::OpponentReady);

    // Won: the stars go to the server on the way home, and its list keeps them.
    state().m_fightStars = 3;
    state().goHome(false, true);
    const std::vector<std::string> ends = queuedWith("vellum_stagectrl.php?ctrl=2");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(field(ends[0], "stage"), "2");
    EXPECT_EQ(field(ends[0], "star"), "3");
    // Stage 1 is absent from the message and keeps 0 stars, while star1001 reaches both the map
    // row and defence row 1.
    deliver(message("userstage", {{"star2", 3}, {"star1001", 2}, {"life", 4}, {"maxlife", 10}, {"lasttime", 55}}));
    EXPECT_EQ(m_map.getNode(2)->stars, 3);
    EXPECT_EQ(m_map.getNode(1)->stars, 0);
    EXPECT_EQ(m_map.getNode(1001)->stars, 2);
    EXPECT_EQ(m_defence.getNode(1)->stars, 2);
    EXPECT_EQ(m_map.life, 4);
    EXPECT_EQ(m_map.maxlife, 10);
    EXPECT_EQ(m_map.lasttime, 55);
    EXPECT_EQ(m_map.stagesReceivedAt, LogicInfo::nowSeconds());
    EXPECT_EQ(m_map.lifeReceivedAt, LogicInfo::nowSeconds()) << "the stamina count is as new as the message";

    deliver(message("stagelifeinfo", {{"life", 5}, {"maxlife", 10}, {"lasttime", 30}}));
    EXPECT_EQ(m_map.life, 5);
    EXPECT_EQ(m_map.lifeReceivedAt, LogicInfo::nowSeconds());
}

TEST_F(StageTest, AStageWithoutALayoutHasAnEmptyBase) {
    state().m_stageId = 9;
    testing_support::LogCapture quiet;
    deliver(message("stageok"));
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeStage);
    EXPECT_TRUE(state().m_otherBuildings.empty());

    // Valid JSON, but an array where a layout is an object of numbered parts, so it is logged and
    // builds nothing.
    roots.assets().write("stage009.json", "[1, 2]");
    deliver(message("stageok"));
    EXPECT_TRUE(state().m_otherBuildings.empty());
    EXPECT_TRUE(quiet.contains("no batch of messages")) << quiet.text();
}

TEST_F(StageTest, ADefenceStageSetsTheOwnBaseAgainstItsWaves) {
    // The own base has to be in place before the stage starts, because its buildings are copied to
    // the opponent's side.
    deliver(message("userinfo", {{"uid", 10001}, {"sessionid", 5}, {"curtime", 1700000000}}));
    deliver(msg_test::building(20101, 41, 41, 2, {{"storegold", 300}, {"maxstoregold", 1000}}));
    deliver(msg_test::building(10301, 30, 30));
    deliver(message("initok"));
    state().attackStage(1001);
    deliver(message("stageok", {{"gold", 0}, {"oil", 0}}));
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeDefenceStage);
    ASSERT_EQ(state().m_otherBuildings.size(), 2u);
    // The own base's 0-based tiles travel as they are, so the handler's
    // 1-based reading sets the copy one tile in.
    EXPECT_EQ(state().m_otherBuildings[0]->bid, 20101);
    // The delivered 41 is stored as 40 by the 1-based reading, and the copy is read that way
    // again, giving 39; likewise 30 becomes 28.
    EXPECT_EQ(state().m_otherBuildings[0]->x, 39);
    EXPECT_EQ(state().m_otherBuildings[1]->x, 28);
    EXPECT_EQ(m_defence.runningStage().id, 1);
    EXPECT_FALSE(m_defence.isEnd());
    EXPECT_EQ(scene.basesLoaded, 1);
}

}  // namespace
