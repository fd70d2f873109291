/*
 * Checks the requests ClanMgr sends for leaving, dissolving and founding a clan, together with
 * what it changes before the server answers. Leaving and dissolving clear the own clan's ids and
 * the members at once and notify the screens. Founding first checks the gold, then takes it and
 * sends the request, but leaves the clan id to the answer. The expected parameters include
 * msgnums, which goes up by one with each request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/net/ClientFixture.h"

namespace {

class ClanRequests : public protocol_test::ClientTest {
protected:
    ClanRequests() {
        // The last argument is where message numbers start: the first request of a test carries
        // 101.
        giveCredentials(7, 11, "h", 100);
        clans.m_myClanId = 55;
        clans.m_myClan.clanid = 55;
        clans.m_myClan.clanname = "蜀汉";
        clans.m_myClan.curnums = 12;
        fort::ClanMember member;
        member.uid = 9;
        clans.addMember(member);
        fort::ChatInfo line;
        line.chat = "hi";
        clans.addOldChat(line);
    }

    // Out of the clan at once; its members, which a clan founded next
    // would list, go; the rest of the record and the chat stay unseen.
    void expectOutOfTheClan() {
        EXPECT_EQ(clans.m_myClanId, 0);
        EXPECT_EQ(clans.m_myClan.clanid, 0);
        EXPECT_EQ(clans.m_myClan.clanname, "蜀汉");
        EXPECT_EQ(clans.m_myClan.curnums, 12);
        EXPECT_TRUE(clans.m_members.empty());
        EXPECT_EQ(clans.m_chat.size(), 1u);
    }

    std::string sentParams() const {
        const auto requests = fort::HttpClient::getSingleton().requests();
        return requests.empty() ? std::string() : requests.back().path + "?" + requests.back().params;
    }

    fort::ClanMgr clans;
};

TEST_F(ClanRequests, LeavingAndDissolvingSendTheirRequestAndTakeThePlayerOut) {
    const struct {
        const char* name;
        std::function<void(fort::ClanMgr&)> operation;
        const char* request;
    } cases[] = {
        {"leave", [](fort::ClanMgr& c) { c.leave(); }, "clanctrl.php?ctrl=6&msgnums=101"},
        {"dismiss", [](fort::ClanMgr& c) { c.dismiss(); }, "clanctrl.php?ctrl=8&msgnums=102"},
    };
    // The manager is not refilled between the cases. dismiss() therefore starts with the clan id
    // already 0 and must still send its request, now numbered 102, and raise its notification.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        protocol_test::NotifyLog notes;
        c.operation(clans);
        EXPECT_EQ(sentParams(), c.request);
        expectOutOfTheClan();
        // The screens hear that the own clan changed (to none).
        EXPECT_EQ(notes.ids, std::vector<int>{fort::NotifyId::OwnClanArrived});
    }
}

TEST_F(ClanRequests, FoundingTakes150000Gold) {
    const struct {
        int gold;
        int result, cost, goldAfter;
        bool sent;
    } cases[] = {
        {150000, 1, 150000, 0, true},
        {150001, 1, 150000, 1, true},
        {149999, -3, 1, 149999, false},
        {0, -3, 150000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        // Each case needs a single storage at index 0 that holds exactly the player's gold,
        // because the price has to leave both the building and m_myInfo.
        state().m_myBuildings.clear();
        auto storage = std::make_unique<fort::UserBuildingInfo>();
        storage->bid = 20601;
        storage->state = 2;
        storage->storegold = c.gold;
        storage->maxstoregold = 200000;
        state().m_myBuildings.push_back(std::move(storage));
        state().m_myInfo.gold = c.gold;
        state().m_myInfo.maxGold = 200000;
        const std::size_t before = fort::HttpClient::getSingleton().requestCount();
        protocol_test::NotifyLog notes;
        int cost = -1;
        // On success cost returns the price. With too little gold the result is -3 and cost
        // returns what is lacking, 150000 - 149999 = 1, and neither the gold nor the request count
        // may change.
        EXPECT_EQ(clans.createClan(cost, "魏 & 吴", "", "", 2, 400, 6), c.result);
        EXPECT_EQ(cost, c.cost);
        EXPECT_EQ(state().m_myInfo.gold, c.goldAfter);
        EXPECT_EQ(state().m_myBuildings[0]->storegold, c.goldAfter);
        EXPECT_EQ(fort::HttpClient::getSingleton().requestCount(), before + (c.sent ? 1 : 0));
        EXPECT_EQ(notes.ids.size(), c.sent ? 1u : 0u);  // the money changed
        if (c.sent) {
            // The name must be percent-encoded: a bare & would end the clanname parameter early.
            // Empty texts are still sent as empty parameters.
            EXPECT_EQ(sentParams(), "clanctrl.php?ctrl=1&clanname=%E9%AD%8F%20%26%20%E5%90%B4&symbol=&description="
                                    "&clantype=2&mintrophies=400&msgnums=" +
                                        std::to_string(100 + before + 1) + "&clanflag=6");
        }
        EXPECT_EQ(clans.m_myClanId, 55);  // the server's answer names the new clan
    }
}

}  // namespace
