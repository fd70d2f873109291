// The clan chat and its troop-support panel, driven by taps, the clock and
// the server's chat lines as the player state receives them.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "screens/clan/ClanScreensFixture.h"
#include "engine/gui/EditBox.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/net/HttpClient.h"
#include "screens/clan/AssistUI.h"
#include "screens/clan/ChatRules.h"
#include "screens/clan/ChatUI.h"
#include "screens/clan/ViewChat.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIInput.h"

namespace {

using clan_test::shows;
using clan_test::textsIn;

// One message carries one chat line. The end of an answer is a separate message with its own cid.
Json::Value serverLine(const fort::ChatInfo& line) {
    Json::Value message;
    message["cid"] = "clantchatinfo";
    message["id"] = line.id;
    message["clanid"] = line.clanid;
    message["uid"] = line.uid;
    message["uname"] = line.uname;
    message["chat"] = line.chat;
    message["chattype"] = line.chattype;
    message["userlevel"] = line.userlevel;
    return message;
}

class ChatUITest : public clan_test::ClanScreenTest {
protected:
    ChatUITest() { world().hideMainUI(); }

    // Both references need an open chat, since they go through the pointers that hideChatUI
    // empties.
    ChatUI& chat() const { return *world().chatUI.get(); }
    ViewChat& lines() const { return *world().viewChat.get(); }

    void type(const std::string& text) const { chat().chatInput->editBox->setText(text); }
    std::string entry() const { return chat().chatInput->editBox->text(); }

    // The server's lines, newest first, and its end marker, handled in one
    // frame as an answer is.
    void answerCame(const std::vector<fort::ChatInfo>& sent) {
        // No time passes between the messages, so the chat cannot rebuild its list halfway through
        // an answer.
        for (const fort::ChatInfo& line : sent) {
            state().onProc(serverLine(line));
        }
        Json::Value end;
        end["cid"] = "clantchatinfoend";
        state().onProc(end);
    }
    // The same, and the frame after it.
    void linesCame(const std::vector<fort::ChatInfo>& sent) {
        answerCame(sent);
        // One frame at 60 per second, which is when the chat rebuilds its rows.
        wait(1.0f / 60);
    }

    // The queue emptied as if the server had answered everything.
    void answered() {
        // The chat does not poll while an earlier ask is still queued, so tests that wait for a
        // poll must call this first. The second call discards what was recorded up to now.
        fort::HttpClient::getSingleton().resetRequests();
        newRequests();
    }

    std::string boxText() const {
        const MsgUI_break* const box = world().msgUI_break.get();
        // Gives "" both for no box and for a box without a label, so a case that expects no box
        // can simply compare with "".
        return box && box->textLabel && box->textLabel->getLabel() ? box->textLabel->getLabel()->getString() : "";
    }

    // 7 is the player's uid; each account has its own key.
    static std::string lastRequestKey() { return chat_rules::lastRequestKey(7); }
};

TEST_F(ChatUITest, OpeningEmptiesTheChatAndAsksForTheOwnClansAnew) {
    const struct {
        bool inClan;
        const char* request;
    } cases[] = {{true, "clanctrl.php ctrl=11&clanid=55&msgnums="}, {false, "clanctrl.php ctrl=11&clanid=0&msgnums="}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inClan);
        // A fresh manager takes away the clan and the lines of the case before.
        clans() = fort::ClanMgr();
        if (c.inClan) {
            joinOwnClan(false);
        }
        // An old line that opening the chat has to throw away.
        clans().addOldChat(chatLine(1, "关平", "旧的"));
        world().showChatUI();
        EXPECT_TRUE(clans().m_chat.empty());
        const std::vector<std::string> sent = newRequests();
        ASSERT_EQ(sent.size(), 1u);
        // The clan id is part of the compared beginning, so 55 and 0 are told apart; the number
        // after msgnums is left open.
        EXPECT_EQ(sent[0].rfind(c.request, 0), 0u) << sent[0];
        EXPECT_TRUE(seen(chat().clanTabLit));
        EXPECT_FALSE(seen(chat().clanTab));
        EXPECT_TRUE(lines().rows.empty());
        world().hideChatUI();
    }
}

TEST_F(ChatUITest, TheServersLinesShowNewestAtTheBottomAndRequestsCarryTheSupportButton) {
    joinOwnClan(false);
    world().showChatUI();
    linesCame({chatLine(3, "关平", "请支援我一些士兵吧！", 1), chatLine(2, "#ff0000周仓", "#00ff00今晚攻城"),
               chatLine(1, "张飞", "早")});
    ASSERT_EQ(lines().rows.size(), 3u);
    // The newest line is row 0, and the table counts its rows from the bottom up.
    engine::TableViewCell* const bottom = lines().tableView->cellAtIndex(0);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(lines().tableView->cellOrigin(0).y, 0) << "row 0 lowest";
    EXPECT_TRUE(shows(*bottom, "1/10"));
    EXPECT_TRUE(lines().supportButtons[0].get());
    // Support buttons are indexed like the rows. A line that is no troop request has a null entry,
    // which keeps the indices in step.
    EXPECT_FALSE(lines().supportButtons[1].get());
    engine::TableViewCell* const middle = lines().tableView->cellAtIndex(1);
    ASSERT_TRUE(middle);
    // As in the clan window, the label's string doubles each '#', so a colour code typed into a
    // name or a line appears as plain text.
    EXPECT_TRUE(shows(*middle, "##ff0000周仓")) << "names and lines are shown as written";
    EXPECT_TRUE(shows(*middle, "##00ff00今晚攻城"));
    EXPECT_FALSE(shows(*middle, "1/10"));
}

TEST_F(ChatUITest, AnAnswerOfManyLinesRebuildsTheListOnceAtTheNextFrame) {
    joinOwnClan(false);
    world().showChatUI();
    linesCame({chatLine(1, "关平", "旧的")});
    ASSERT_EQ(lines().rows.size(), 1u);
    clans().m_chat.clear();  // as the next poll does
    std::vector<fort::ChatInfo> flood;
    // Counts down because an answer brings the newest line first.
    for (int id = 5000; id > 0; --id) {
        flood.push_back(chatLine(id, "周仓", "第" + std::to_string(id) + "行"));
    }
    answerCame(flood);
    // The bound already holds when the messages have been handled, before the frame that rebuilds
    // the rows.
    EXPECT_EQ(clans().m_chat.size(), fort::ClanMgr::kMaxChatLines);
    EXPECT_EQ(lines().rows.size(), 1u) << "not rebuilt line by line";
    wait(1.0f / 60);
    ASSERT_EQ(lines().rows.size(), fort::ClanMgr::kMaxChatLines);
    engine::TableViewCell* const bottom = lines().tableView->cellAtIndex(0);
    ASSERT_TRUE(bottom);
    EXPECT_TRUE(shows(*bottom, "第5000行"));
}

TEST_F(ChatUITest, SendingPutsTheLineFirstAndTheServersCopyTakesItsPlaceAtTheNextPoll) {
    // Opened without a clan; the player joins further down while the chat stays open.
    world().showChatUI();
    answered();
    tap(chat().sendButton);  // an empty entry
    // An empty entry is ignored silently, before the question of a clan comes up.
    EXPECT_TRUE(newRequests().empty());
    EXPECT_FALSE(world().msgUI_break);
    type("援兵何在");
    tap(chat().sendButton);
    EXPECT_EQ(boxText(), "请先加入工会，暂不支持公共聊天");
    EXPECT_EQ(entry(), "援兵何在") << "the text stays";
    EXPECT_TRUE(newRequests().empty());
    world().hideMsgUI_break();

    joinOwnClan(false);
    tap(chat().sendButton);
    EXPECT_EQ(newRequests(), std::vector<std::string>{"clanctrl.php ctrl=10&chattype=0&chat=%E6%8F%B4%E5%85%B5%E4%BD%95"
                                                      "%E5%9C%A8&msgnums=2"});
    ASSERT_EQ(clans().m_chat.size(), 1u);
    const fort::ChatInfo& own = clans().m_chat[0];
    // The client's own line has id 0, as the server has not numbered it yet. The rest is the
    // player's: clan 55, uid 7, an ordinary line, level 6.
    EXPECT_EQ((std::vector<int>{own.id, own.clanid, own.uid, own.chattype, own.userlevel}),
              (std::vector<int>{0, 55, 7, 0, 6}));
    EXPECT_EQ(own.uname, "守城者");
    EXPECT_EQ(entry(), "");
    EXPECT_EQ(lines().rows.size(), 1u);

    // Without this the sent line and the first ask would still be queued and hold back the poll.
    answered();
    wait(ChatUI::kPollSeconds);
    const std::vector<std::string> polled = newRequests();
    ASSERT_EQ(polled.size(), 1u);
    EXPECT_EQ(polled[0].rfind("clanctrl.php ctrl=11&clanid=55&", 0), 0u) << polled[0];
    fort::ChatInfo copy = chatLine(12, "守城者", "援兵何在");
    copy.uid = 7;
    linesCame({copy, chatLine(11, "关平", "早")});
    ASSERT_EQ(clans().m_chat.size(), 2u);
    // The poll drops the line with id 0 and the answer brings the same text as id 12. Two lines in
    // total show that the text is not listed twice.
    EXPECT_EQ(clans().m_chat[0].id, 12) << "the server's copy, not the own line";
    EXPECT_EQ(lines().rows.size(), 2u);
}

TEST_F(ChatUITest, ThePollAsksOnceAtATime) {
    joinOwnClan(false);
    world().showChatUI();
    newRequests();
    wait(3 * ChatUI::kPollSeconds);
    EXPECT_TRUE(newRequests().empty()) << "the first ask is still queued";
    answered();
    // The extra tenth of a second makes sure that the poll falls inside this wait.
    wait(ChatUI::kPollSeconds + 0.1f);
    EXPECT_EQ(newRequests().size(), 1u);
    wait(ChatUI::kPollSeconds);
    // The poll just made is now the queued ask, so the next period passes without another.
    EXPECT_TRUE(newRequests().empty());
    world().hideChatUI();
    // Empties the queue, so that the closed chat is the only reason left for the silence.
    answered();
    wait(2 * ChatUI::kPollSeconds);
    EXPECT_TRUE(newRequests().empty()) << "no poll once the chat is closed";
}

TEST_F(ChatUITest, ATroopRequestWaitsFifteenMinutesOfServerTimePerAccount) {
    joinOwnClan(false);
    world().showChatUI();
    answered();
    type("不会发出");
    // Sends a fixed text as a line of type 1, whatever the entry holds.
    tap(chat().requestButton);
    EXPECT_EQ(newRequests(), std::vector<std::string>{"clanctrl.php ctrl=10&chattype=1&chat=%E8%AF%B7%E6%94%AF%E6%8F%B4"
                                                      "%E6%88%91%E4%B8%80%E4%BA%9B%E5%A3%AB%E5%85%B5%E5%90%A7%EF%BC%81"
                                                      "&msgnums=2"});
    EXPECT_EQ(entry(), "") << "what was typed is dropped, not sent";
    ASSERT_EQ(clans().m_chat.size(), 1u);
    EXPECT_EQ(clans().m_chat[0].chattype, fort::ChatInfo::kTroopRequest);
    const int asked = state().serverTime();
    // The moment is stored in server time under the account's key, and the waiting time is counted
    // from it.
    EXPECT_EQ(engine::KeyValueStore::instance().getInteger(lastRequestKey()), asked);

    const struct {
        const char* what;
        // In the last case the device shows asked - 3600 + 900, which is 2700 seconds before the
        // first request. Counted by the device clock the wait would not be over; by the server's
        // time exactly 900 seconds have passed.
        int deviceClockBack;  // seconds the device clock is put back; the server's time corrects it
        int secondsLater;
        const char* box;  // "" when the request goes
    } cases[] = {
        {"at once", 0, 0, "请等待15分0秒后再次提交请求。"},
        {"899 s later", 0, 899, "请等待0分1秒后再次提交请求。"},
        {"900 s later, the device clock an hour behind", 3600, 900, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t device = static_cast<std::int64_t>(asked) - c.deviceClockBack + c.secondsLater;
        // Moved before the time message, so that the message finds the shifted clock.
        clock.setWallSeconds(device);
        Json::Value time;
        time["cid"] = "time";
        time["curtime"] = asked + c.secondsLater;
        state().onProc(time);
        tap(chat().requestButton);
        EXPECT_EQ(boxText(), c.box);
        EXPECT_EQ(newRequests().size(), std::string(c.box).empty() ? 1u : 0u);
        world().hideMsgUI_break();
    }
    // Another account on the device waits for its own request only.
    state().m_myInfo.uid = 8;
    // Account 7 has asked again only a moment ago, in the last case. The request still goes,
    // because account 8 has no time stored.
    tap(chat().requestButton);
    EXPECT_EQ(newRequests().size(), 1u);
    EXPECT_FALSE(world().msgUI_break);
}

TEST_F(ChatUITest, RequestsKeepTheThirtyLineBoundAndAreIgnoredWithoutAClan) {
    world().showChatUI();
    answered();
    // Without a clan this button does nothing at all, whereas the send button opens a box.
    tap(chat().requestButton);
    EXPECT_TRUE(newRequests().empty());
    EXPECT_FALSE(world().msgUI_break);
    joinOwnClan(false);
    for (int id = 1; id <= 30; ++id) {
        clans().addOldChat(chatLine(id, "关平", "早"));
    }
    tap(chat().requestButton);
    EXPECT_EQ(clans().m_chat.size(), fort::ClanMgr::kMaxChatLines);
    EXPECT_EQ(clans().m_chat.front().chattype, fort::ChatInfo::kTroopRequest);
    // Each addOldChat puts its line at the end, so the ids run from 1 to 30. The request goes in
    // at the front as the 31st line and pushes out the last, id 30, leaving 29 at the back.
    EXPECT_EQ(clans().m_chat.back().id, 29);
}

TEST_F(ChatUITest, TheSupportButtonOpensTheSamePanelAndTheChatsCloseTakesBoth) {
    joinOwnClan(false);
    world().showChatUI();
    linesCame({chatLine(3, "关平", "请支援我一些士兵吧！", 1)});
    tap(lines().supportButtons[0].get());
    ASSERT_TRUE(world().assistUI);
    // Lets the panel finish sliding in before positions are read and buttons tapped.
    wait(0.6f);
    AssistUI& panel = *world().assistUI.get();
    ASSERT_EQ(panel.soldierButtons.size(), 7u);
    // Two texts for each of the seven slots: the remaining number at 2 * slot and the plain count
    // at 2 * slot + 1. For slot 6 these are entries 12 and 13.
    ASSERT_EQ(panel.countTexts.size(), 14u);
    for (std::size_t slot = 0; slot < 7; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(panel.countTexts[2 * slot]->getLabel()->getString(), "剩余10个");
        EXPECT_EQ(panel.countTexts[2 * slot + 1]->getLabel()->getString(), "10");
        EXPECT_EQ(panel.countTexts[2 * slot + 1]->getLabel()->color(), engine::Color3B(0, 255, 0));
    }
    EXPECT_EQ(panel.soldierButtons[5]->position(), engine::Vec2(59, 85)) << "slot 5 starts the lower row";
    newRequests();
    // Tapping a soldier sends nothing and leaves the panel open.
    tap(panel.soldierButtons[0]);
    EXPECT_TRUE(newRequests().empty());
    EXPECT_TRUE(world().assistUI);
    tap(lines().supportButtons[0].get());  // under the panel: the chat does not react
    // Closes the chat directly, while the panel is still open above it.
    chat().menuCloseCallback(nullptr);
    EXPECT_FALSE(world().assistUI);
    EXPECT_FALSE(world().chatUI);
    EXPECT_FALSE(world().viewChat);
}

TEST_F(ChatUITest, APanelSlidingOutDoesNotCloseTheOneOpenedAfterIt) {
    joinOwnClan(false);
    world().showChatUI();
    world().showAssistUI();
    wait(0.6f);
    // Starts a slide that ends in a close. The panel is then removed and a new one opened before
    // that end comes, so a close that went by the world's current panel would take away the new
    // one.
    world().assistUI->menuCloseCallback(nullptr);  // slides out, then closes
    world().hideAssistUI();                        // gone before the slide ends
    world().showAssistUI();
    // Long enough for the old panel's slide to have ended.
    wait(0.7f);
    EXPECT_TRUE(world().assistUI) << "the old slide's close reached no panel";
}

}  // namespace
