/*
 * Tests ClanMgr directly, without messages or network. The chat holds at most thirty lines, and
 * its two ways in treat a full list differently. setClanInfo chooses between the player's own clan
 * and the viewed one and returns the notification to raise, or 0 when there is none. The last
 * tests cover the base info, which fills only part of the own clan, and the member list, which
 * keeps one row per uid.
 */
#include <gtest/gtest.h>

#include <string>

#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"

namespace {

fort::ChatInfo line(int id) {
    fort::ChatInfo chat;
    chat.id = id;
    chat.chat = "line " + std::to_string(id);
    return chat;
}

std::vector<int> idsOf(const fort::ClanMgr& clans) {
    std::vector<int> ids;
    for (const fort::ChatInfo& chat : clans.m_chat) {
        ids.push_back(chat.id);
    }
    return ids;
}

// Both ends are included. The loop stops only when id hits to + step exactly, so to must be
// reachable from from in whole steps: range(30, 1, -1) ends when id becomes 0.
std::vector<int> range(int from, int to, int step) {
    std::vector<int> ids;
    for (int id = from; id != to + step; id += step) {
        ids.push_back(id);
    }
    return ids;
}

TEST(ClanChat, OwnLinesGoFirstAndPushTheOldestOutAtThirty) {
    fort::ClanMgr clans;
    for (int id = 1; id <= 30; ++id) {
        clans.addChat(line(id));
    }
    EXPECT_EQ(idsOf(clans), range(30, 1, -1));
    clans.addChat(line(31));
    EXPECT_EQ(idsOf(clans), range(31, 2, -1));
}

TEST(ClanChat, ReceivedLinesGoLastAndAreDroppedAtThirty) {
    fort::ClanMgr clans;
    for (int id = 1; id <= 29; ++id) {
        clans.addOldChat(line(id));
    }
    clans.addOldChat(line(30));
    EXPECT_EQ(idsOf(clans), range(1, 30, 1));
    clans.addOldChat(line(31));
    EXPECT_EQ(idsOf(clans), range(1, 30, 1));
    clans.addChat(line(0));  // an own line still enters, the last one drops
    EXPECT_EQ(idsOf(clans).front(), 0);
    EXPECT_EQ(idsOf(clans).back(), 29);
}

struct ClanInfoCase {
    const char* name;
    int myUid;
    int myClanId;  // before
    int leader;
    int clanid;
    int notification;
    int myClanIdAfter;
    bool ownChanged;
    bool viewedChanged;
};

class ClanInfo : public testing::TestWithParam<ClanInfoCase> {};

// The checks have an order. An id of 0 is ignored even if the player leads the clan; then a leader
// equal to the player's uid makes it the own clan, whatever the old id was; then a matching id
// does. What remains is the viewed clan. A uid of 0 must not match a leader of 0, or any
// leaderless clan would become the own one before login.
TEST_P(ClanInfo, GoesToTheOwnOrTheViewedClan) {
    const ClanInfoCase& c = GetParam();
    fort::ClanMgr clans;
    clans.m_myClanId = c.myClanId;
    clans.m_myClan.clanid = c.myClanId;
    fort::Clan clan;
    clan.clanid = c.clanid;
    clan.clanname = "蜀汉";
    clan.clanleader = c.leader;
    clan.clantype = 1;
    clan.mintrophies = 400;
    clan.cup = 1200;
    clan.curnums = 12;
    clan.maxnums = 50;
    clan.clanflag = 3;
    EXPECT_EQ(clans.setClanInfo(clan, c.myUid), c.notification);
    // The own id moves only for a clan the player leads, such as from 40 to 55. Looking at clan 60
    // must leave it at 55.
    EXPECT_EQ(clans.m_myClanId, c.myClanId == c.myClanIdAfter ? c.myClanId : c.myClanIdAfter);
    EXPECT_EQ(clans.m_myClan.clanname == "蜀汉", c.ownChanged);
    EXPECT_EQ(clans.m_viewedClan.clanname == "蜀汉", c.viewedChanged);
    if (c.ownChanged) {
        EXPECT_EQ(clans.m_myClan.maxnums, 50);
        EXPECT_EQ(clans.m_myClan.mintrophies, 400);
        EXPECT_EQ(clans.m_myClan.clanleader, c.leader);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clans, ClanInfo,
    testing::Values(
        ClanInfoCase{"LedByThePlayerWithoutAClanYet", 7, 0, 7, 55, fort::NotifyId::OwnClanLed, 55, true, false},
        ClanInfoCase{"LedByThePlayerReplacesTheOwnClan", 7, 40, 7, 55, fort::NotifyId::OwnClanLed, 55, true, false},
        ClanInfoCase{"TheOwnClan", 7, 55, 9, 55, fort::NotifyId::OwnClanArrived, 55, true, false},
        ClanInfoCase{"AnotherClan", 7, 55, 9, 60, fort::NotifyId::OtherClanArrived, 55, false, true},
        ClanInfoCase{"AnotherClanWhileInNone", 7, 0, 9, 60, fort::NotifyId::OtherClanArrived, 0, false, true},
        ClanInfoCase{"NoLeaderBeforeLoginIsNotThePlayer", 0, 0, 0, 60, fort::NotifyId::OtherClanArrived, 0, false,
                     true},
        ClanInfoCase{"WithoutAClanIdIgnored", 7, 0, 7, 0, 0, 0, false, false}),
    [](const testing::TestParamInfo<ClanInfoCase>& info) { return std::string(info.param.name); });

TEST(ClanRecords, BaseInfoNamesTheOwnClanAndListsOnlyGrow) {
    fort::ClanMgr clans;
    clans.m_myClan.cup = 900;
    clans.setBaseClan(55, "魏", 4);
    EXPECT_EQ(clans.m_myClanId, 55);
    EXPECT_EQ(clans.m_myClan.clanid, 55);
    EXPECT_EQ(clans.m_myClan.clanname, "魏");
    EXPECT_EQ(clans.m_myClan.clanflag, 4);
    EXPECT_EQ(clans.m_myClan.cup, 900);  // the other fields stay

    fort::ClanMember member;
    member.uid = 3;
    clans.addMember(member);
    member.uid = 4;
    clans.addMember(member);
    ASSERT_EQ(clans.m_members.size(), 2u);
    EXPECT_EQ(clans.m_members[1].uid, 4);
}

TEST(ClanRecords, AMemberListedAlreadyIsReplacedByTheServersRow) {
    // The clan window lists a new clan's leader itself; the server's row for
    // the same player must not list the leader twice.
    fort::ClanMgr clans;
    fort::ClanMember leader;
    leader.uid = 7;
    leader.uname = "守城者";
    leader.rightcode = 2;
    clans.addMember(leader);
    fort::ClanMember other;
    other.uid = 9;
    clans.addMember(other);
    // The second row for uid 7 takes the place of the first instead of being appended, so the
    // leader stays at index 0 and the list keeps two rows.
    leader.cup = 120;
    clans.addMember(leader);
    ASSERT_EQ(clans.m_members.size(), 2u);
    EXPECT_EQ(clans.m_members[0].uid, 7);
    EXPECT_EQ(clans.m_members[0].cup, 120);
    EXPECT_EQ(clans.m_members[1].uid, 9);
}

}  // namespace
