/*
 * Feeds JSON messages about clans to the ClanMsgs handlers and checks what they leave in the
 * ClanMgr singleton and which notifications they raise. A clan info goes to the player's own clan
 * or to the viewed one, depending on its leader and id. Member rows, ranking rows and chat lines
 * go to their own lists, and chat text is checked and shortened before it is stored. NotifyLog
 * gathers the notification ids in the order they are raised.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "fort/net/ClientFixture.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/msg/ClanMsgs.h"

namespace {

using protocol_test::NotifyLog;
namespace messages = fort::ClanMsgs;

class ClanMessagesTest : public protocol_test::ClientTest {
protected:
    ClanMessagesTest() {
        state().m_myInfo.uid = 7;
        // The manager is a singleton that outlives the test, so it is reset here and again in the
        // destructor; otherwise clans, members or chat of one test would show up in the next.
        clans() = fort::ClanMgr();
    }
    ~ClanMessagesTest() override { clans() = fort::ClanMgr(); }

    static fort::ClanMgr& clans() { return fort::ClanMgr::getSingleton(); }

    // The clan id is sent as text while the other numbers are JSON numbers, and the handler has to
    // read both forms. The base info further down sends its clanid as a number.
    static Json::Value clanInfo(int leader, int clanid) {
        Json::Value message;
        message["cid"] = "claninfo";
        message["clanleader"] = leader;
        message["clanid"] = std::to_string(clanid);
        message["clanname"] = "%E8%9C%80";  // names stay as received
        message["clanflag"] = 4;
        message["clantype"] = 1;
        message["mintrophies"] = 300;
        message["cup"] = 2100;
        message["curnums"] = 17;
        message["maxnums"] = 50;
        return message;
    }
};

TEST_F(ClanMessagesTest, ClanInfoRaisesTwentyTwoTwentyThreeOrTwentyFive) {
    const struct {
        const char* name;
        int myClanId, leader, clanid;
        int notification;
        bool own;
    } cases[] = {
        {"the player leads it, without a clan before", 0, 7, 55, fort::NotifyId::OwnClanLed, true},
        {"the own clan", 55, 9, 55, fort::NotifyId::OwnClanArrived, true},
        {"another clan", 55, 9, 60, fort::NotifyId::OtherClanArrived, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clans() = fort::ClanMgr();
        // Only the id is set, not m_myClan, so the second case shows that m_myClanId decides
        // whether an arriving clan is the own one. In the first case it is 0, and the leader's uid
        // 7, the player's own, decides instead.
        clans().m_myClanId = c.myClanId;
        NotifyLog notes;
        messages::onClanInfo(state(), clanInfo(c.leader, c.clanid));
        EXPECT_EQ(notes.ids, std::vector<int>{c.notification});
        const fort::Clan& changed = c.own ? clans().m_myClan : clans().m_viewedClan;
        const fort::Clan& untouched = c.own ? clans().m_viewedClan : clans().m_myClan;
        EXPECT_EQ(changed.clanid, c.clanid);
        EXPECT_EQ(changed.clanname, "%E8%9C%80");
        EXPECT_EQ(changed.clanleader, c.leader);
        EXPECT_EQ(std::vector<int>({changed.clanflag, changed.clantype, changed.mintrophies, changed.cup,
                                    changed.curnums, changed.maxnums}),
                  std::vector<int>({4, 1, 300, 2100, 17, 50}));
        EXPECT_EQ(untouched.clanname, "");
        EXPECT_EQ(clans().m_myClanId, c.own ? c.clanid : c.myClanId);
    }
}

TEST_F(ClanMessagesTest, AClanInfoWithoutAClanIdChangesNothing) {
    NotifyLog notes;
    // The leader is the player, which would otherwise make this the own clan. The missing id has
    // to win over that, or the player would end up in a clan numbered 0.
    messages::onClanInfo(state(), clanInfo(7, 0));
    EXPECT_TRUE(notes.ids.empty());
    EXPECT_EQ(clans().m_myClanId, 0);
    EXPECT_EQ(clans().m_myClan.clanname, "");
}

TEST_F(ClanMessagesTest, MembersRankingAndChatArriveInOrder) {
    NotifyLog notes;
    Json::Value base;
    base["cid"] = "baseclaninfo";
    base["clanid"] = 55;
    base["clanname"] = "蜀汉";
    base["clanflag"] = 2;
    messages::onBaseClanInfo(state(), base);
    EXPECT_EQ(clans().m_myClanId, 55);
    EXPECT_EQ(clans().m_myClan.clanname, "蜀汉");
    EXPECT_EQ(clans().m_myClan.clanflag, 2);

    Json::Value member;
    member["cid"] = "clanuserinfo";
    member["uid"] = 9;
    member["rightcode"] = 2;
    member["uname"] = "%E5%BC%A0";
    member["cup"] = 800;
    member["curlevel"] = 12;
    messages::onClanUserInfo(state(), member);
    ASSERT_EQ(clans().m_members.size(), 1u);
    EXPECT_EQ(clans().m_members[0].uname, "%E5%BC%A0");
    EXPECT_EQ(clans().m_members[0].rightcode, 2);
    EXPECT_EQ(clans().m_members[0].curlevel, 12);

    // The row is built from a full clan info, so it does carry leader 9, type 1, 300 trophies and
    // flag 4. The zeros expected below show that the handler ignores these keys, and only id,
    // name, cup and the two member counts may be relied on in the list.
    Json::Value ranked = clanInfo(9, 60);
    ranked["cid"] = "otherbaseclaninfo";
    messages::onOtherBaseClanInfo(state(), ranked);
    messages::onClanTopEnd(state(), Json::Value());
    ASSERT_EQ(clans().m_clanList.size(), 1u);
    const fort::Clan& listed = clans().m_clanList[0];
    EXPECT_EQ(std::vector<int>({listed.clanid, listed.cup, listed.curnums, listed.maxnums}),
              std::vector<int>({60, 2100, 17, 50}));
    EXPECT_EQ(std::vector<int>({listed.clanleader, listed.clantype, listed.mintrophies, listed.clanflag}),
              std::vector<int>({0, 0, 0, 0}));  // the ranking sends only five fields

    for (int id = 1; id <= 2; ++id) {
        Json::Value line;
        line["cid"] = "clantchatinfo";
        line["id"] = id;
        line["uid"] = 9;
        line["uname"] = "张";
        line["chat"] = "求兵 " + std::to_string(id);
        line["clanid"] = 55;
        line["chattype"] = 1;
        line["userlevel"] = 12;
        messages::onClanChatInfo(state(), line);
    }
    messages::onClanChatInfoEnd(state(), Json::Value());
    ASSERT_EQ(clans().m_chat.size(), 2u);
    EXPECT_EQ(clans().m_chat[0].chat, "求兵 1");  // received lines keep their order
    EXPECT_EQ(clans().m_chat[1].chattype, fort::ChatInfo::kTroopRequest);
    // Seven messages give four notifications. The ranking row and its end message account for one
    // between them, each chat line raises its own, and the end of the chat raises the last. The
    // base info and the member row change the manager without telling anyone.
    EXPECT_EQ(notes.ids, (std::vector<int>{fort::NotifyId::ClanListArrived, fort::NotifyId::ClanChatArrived,
                                           fort::NotifyId::ClanChatArrived, fort::NotifyId::ClanChatArrived}));
}

// Text must be valid UTF-8, and a bad name refuses the whole line even if its chat is fine.
// Refused lines are neither stored nor announced. Lengths count characters, not bytes: a chat
// keeps 36 and a name 16, so two Chinese characters and 34 letters fit although they take 6 + 34 =
// 40 bytes. Cutting by bytes could split a character and leave invalid text behind.
TEST_F(ClanMessagesTest, AChatLineWhoseTextOrNameIsNoTextIsRefusedAndALongOneIsCut) {
    const std::string longLine(40, 'a');
    const struct {
        const char* name;
        std::string chat;
        std::string uname;
        bool kept;
        std::string shown;
        std::string shownName;
    } cases[] = {
        {"a stray continuation byte", "ok \x80", "张", false, "", ""},
        {"a cut character", "\xE5\xBC", "张", false, "", ""},
        {"an overlong slash", "\xC0\xAF", "张", false, "", ""},
        {"a name with a stray byte", "ok", "张\x80", false, "", ""},
        {"a name cut inside a character", "ok", "张\xE5\xBC", false, "", ""},
        {"36 characters", std::string(36, 'a'), "张", true, std::string(36, 'a'), "张"},
        {"40 characters", longLine, "张", true, std::string(36, 'a'), "张"},
        {"Chinese, cut between characters", std::string("求兵") + std::string(35, 'b'), "张", true,
         std::string("求兵") + std::string(34, 'b'), "张"},
        {"a name of 16 characters", "ok", std::string(16, 'n'), true, "ok", std::string(16, 'n')},
        {"a name of 10,000 characters", "ok", "关" + std::string(9999, 'n'), true, "ok", "关" + std::string(15, 'n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the size check would also count the lines kept by earlier cases.
        clans().m_chat.clear();
        NotifyLog notes;
        Json::Value line;
        line["cid"] = "clantchatinfo";
        line["uid"] = 9;
        line["chat"] = c.chat;
        line["uname"] = c.uname;
        messages::onClanChatInfo(state(), line);
        ASSERT_EQ(clans().m_chat.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(notes.ids.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(clans().m_chat[0].chat, c.shown);
            EXPECT_EQ(clans().m_chat[0].uname, c.shownName);
        }
    }
}

}  // namespace
