/*
 * Checks the messages that each fill a small record, show something on screen, raise a
 * notification or only write to the log. The main test is a table of cases: a message goes through
 * the listeners, a function inspects the player state and the recorded screens, and the
 * notifications must match the listed ones exactly. The tests after it cover values that cannot be
 * used, which are either refused, keeping the old state, or read as 0, depending on the field.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "MsgFixture.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NotifyIds.h"
#include "support/LogCapture.h"

namespace {

using msg_test::message;
using msg_test::MsgTest;
using msg_test::ScreenLog;
using protocol_test::NotifyLog;

class RecordMsgsTest : public MsgTest {};

TEST_F(RecordMsgsTest, EachKindFillsItsRecordAndRaisesItsNotification) {
    using fort::LogicInfo;
    // An empty notification list is a check too: the kind must raise none. The function gets the
    // state and the screen log, and ignores whichever it does not need.
    const struct {
        Json::Value message;
        std::function<void(const LogicInfo&, const ScreenLog&)> check;
        std::vector<int> notifications;
    } cases[] = {
        {message("rankuserinfo", {{"uid", 7}, {"curlevel", 9}, {"cup", 1200}, {"currank", 3}, {"lastrank", "5"},
                                  {"uname", "%E5%BC%A0+%E4%B8%89"}}),
         [](const LogicInfo& s, const ScreenLog&) {
             ASSERT_EQ(s.m_rankList.size(), 1u);
             EXPECT_EQ(s.m_rankList[0].uid, 7);
             // The name is decoded as form text, where a plus sign stands for a space, so it comes
             // out with a space between its two characters.
             EXPECT_EQ(s.m_rankList[0].uname, "张 三");
             EXPECT_EQ(s.m_rankList[0].cup, 1200);
             EXPECT_EQ(s.m_rankList[0].currank, 3);
             EXPECT_EQ(s.m_rankList[0].lastrank, 5);
         },
         {}},
        {message("noticeinfo", {{"id", 4}, {"info", "维护%20通知"}}),
         [](const LogicInfo& s, const ScreenLog&) {
             ASSERT_EQ(s.m_notices.size(), 1u);
             EXPECT_EQ(s.m_notices[0].id, 4);
             EXPECT_EQ(s.m_notices[0].info, "维护%20通知");  // not decoded
         },
         {}},
        {message("useraward", {{"loginday", 1}, {"task", 2}, {"dayattack", 3}, {"achievement", 4},
                               {"townhall", 5}, {"cup", 6}, {"herolevel", 7}}),
         [](const LogicInfo& s, const ScreenLog&) {
             // Each field carries a different number and all are compared in one go, so two fields
             // filled the wrong way round would show.
             EXPECT_EQ(std::vector<int>({s.m_loginDay, s.m_taskAward, s.m_dayAttack, s.m_achievementAward,
                                         s.m_townhallAward, s.m_cupAward, s.m_heroLevelAward}),
                       std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
         },
         {}},
        {message("mail", {{"msg", "欢迎"}, {"curtime", "2014-03-21 10:00:00"}}),
         [](const LogicInfo& s, const ScreenLog&) {
             ASSERT_EQ(s.m_mails.size(), 1u);
             EXPECT_EQ(s.m_mails[0].msg, "欢迎");
             EXPECT_EQ(s.m_mails[0].curtime, "2014-03-21 10:00:00");
         },
         {}},
        {message("msg2", {{"msg", "出错了"}}),
         [](const LogicInfo& s, const ScreenLog&) {
             ASSERT_EQ(s.m_errorTexts.size(), 1u);
             EXPECT_EQ(s.m_errorTexts[0].msg, "出错了");
         },
         {}},
        {message("userattackinfo", {{"attacknums", 10}, {"attackwin", 6}, {"defencenums", -2}, {"defencewin", 1}}),
         [](const LogicInfo& s, const ScreenLog&) {
             EXPECT_EQ(s.m_attackNums, 10);
             EXPECT_EQ(s.m_attackWin, 6);
             EXPECT_EQ(s.m_defenceNums, 0);  // a negative count reads as 0
             EXPECT_EQ(s.m_defenceWin, 1);
         },
         {}},
        {message("7dayinfo", {{"info", 3}}), [](const LogicInfo& s, const ScreenLog&) { EXPECT_EQ(s.m_checkInInfo, 3); },
         {}},
        {message("usergem", {{"gem", "999"}}), [](const LogicInfo& s, const ScreenLog&) { EXPECT_EQ(s.m_myInfo.gem, 999); },
         {fort::NotifyId::MoneyChanged}},
        {message("rankok"), [](const LogicInfo&, const ScreenLog&) {}, {fort::NotifyId::RankingArrived}},
        {message("attacklogend"), [](const LogicInfo&, const ScreenLog&) {}, {fort::NotifyId::BattleLogArrived}},
        {message("battlelogend"), [](const LogicInfo&, const ScreenLog&) {}, {fort::NotifyId::BattleLogArrived}},
        {message("info", {{"info", "%E5%A5%BD"}}),
         [](const LogicInfo&, const ScreenLog& screens) { EXPECT_EQ(screens.notes, std::vector<std::string>{"好"}); },
         {}},
        {message("exit"),
         [](const LogicInfo&, const ScreenLog& screens) {
             EXPECT_EQ(screens.boxes, (std::vector<ScreenLog::Box>{
                                          {fort::MessageBoxType::AccountFailure,
                                           "您的账号或者网络出现故障，请确认后再进入游戏。", -1}}));
         },
         {}},
        {message("attackusererr", {{"info", "%E5%AF%B9%E6%96%B9%E5%9C%A8%E7%BA%BF"}}),
         [](const LogicInfo&, const ScreenLog& screens) {
             // The text reaches the box decoded, unlike that of a notice, which is kept as sent.
             EXPECT_EQ(screens.boxes, (std::vector<ScreenLog::Box>{{129, "对方在线", -1}}));
         },
         {}},
        {message("err", {{"info", "bad"}}),
         [](const LogicInfo&, const ScreenLog& screens) {
             // This kind shows the player nothing, neither a box nor a note.
             EXPECT_TRUE(screens.boxes.empty());
             EXPECT_TRUE(screens.notes.empty());
         },
         {}},
    };
    for (const auto& c : cases) {
        // The cases have no label, so the message itself names the one that failed.
        SCOPED_TRACE(c.message.toStyledString());
        // Hides the fixture's member of the same name and takes over its handlers, so each case
        // sees only its own boxes and notes. The destructor hands the box and note handlers back.
        ScreenLog screens;
        NotifyLog notes;
        // Only the ranking list is emptied between cases. The rest of the state carries over,
        // which matters when adding a second case for a kind whose check counts entries.
        state().m_rankList.clear();
        deliver(c.message);
        // A failed ASSERT inside the function leaves only that function, so the notifications are
        // still compared afterwards.
        c.check(state(), screens);
        EXPECT_EQ(notes.ids, c.notifications);
    }
}

// Missing, negative and unreadable amounts keep the 50 gems and raise no money notification. A
// negative count in userattackinfo is read as 0 instead, but here that would wipe the player's
// balance.
TEST_F(RecordMsgsTest, GemsMustBeANumberOfGems) {
    state().m_myInfo.gem = 50;
    for (const Json::Value& bad : {message("usergem"), message("usergem", {{"gem", -1}}),
                                   message("usergem", {{"gem", "many"}})}) {
        NotifyLog notes;
        deliver(bad);
        EXPECT_EQ(state().m_myInfo.gem, 50);
        EXPECT_TRUE(notes.ids.empty());
    }
}

// The uid is what makes a row usable; a name and a cup count alone are not enough.
TEST_F(RecordMsgsTest, ARankingRowWithoutItsPlayerIsDropped) {
    testing_support::LogCapture log;
    deliver(message("rankuserinfo", {{"uname", "x"}, {"cup", 3}}));
    EXPECT_TRUE(state().m_rankList.empty());
    EXPECT_TRUE(log.contains("rankuserinfo refused")) << log.text();
}

// A change of place (the last place minus the current) then always fits 32 bits.
TEST_F(RecordMsgsTest, APlaceBelowZeroIsReadAsNoPlace) {
    // In the first row the raw difference, INT_MIN minus INT_MAX, would overflow. With the last
    // place read as 0 it is -2147483647, which still fits. In the second row the current place -3
    // becomes 0, so the change is 5.
    const struct {
        int currank, lastrank;
        int readCurrent, readLast;
    } cases[] = {
        {INT_MAX, INT_MIN, INT_MAX, 0},
        {-3, 5, 0, 5},
        {4, 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currank);
        state().m_rankList.clear();
        testing_support::LogCapture log;
        deliver(message("rankuserinfo", {{"uid", 7}, {"currank", c.currank}, {"lastrank", c.lastrank}}));
        ASSERT_EQ(state().m_rankList.size(), 1u);
        EXPECT_EQ(state().m_rankList[0].currank, c.readCurrent);
        EXPECT_EQ(state().m_rankList[0].lastrank, c.readLast);
        // The log must mention a negative value exactly when one was sent; the plain 0 in the
        // third row is accepted silently.
        EXPECT_EQ(log.contains("negative"), c.currank < 0 || c.lastrank < 0) << log.text();
    }
}

// The four numbers are logged in the order win 0, win 1, win 2, loss. "3" is read from text, and
// the loss keeps its minus sign instead of being read as 0.
TEST_F(RecordMsgsTest, TheTrophyOfferOnlyReachesTheLog) {
    testing_support::LogCapture log;
    deliver(message("atkcupinfo", {{"wincup0", 1}, {"wincup1", 2}, {"wincup2", "3"}, {"losecup", -4}}));
    EXPECT_TRUE(log.contains("1 2 3 -4")) << log.text();
}

}  // namespace
