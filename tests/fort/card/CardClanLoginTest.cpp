// A login whose batch carries the hero cards and the clan, from the loopback
// server through the client and the player state's message table.
#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CardFixtures.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/net/ClientFixture.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/TableText.h"
#include "support/LoopbackServer.h"

namespace {

using testing_support::LoopbackServer;

constexpr int kFirstAccount = 10001;  // the loopback server's first uid

// Builds one server message: the cid names its kind, and the pairs become its fields.
Json::Value message(const char* cid, const std::vector<std::pair<const char*, Json::Value>>& fields) {
    Json::Value m;
    m["cid"] = cid;
    for (const auto& [key, value] : fields) {
        m[key] = value;
    }
    return m;
}

// A bag card with fixed skill values, so that callers vary just what the login test looks at. The
// talent goes out as 2000100 for every card; the client is expected to move it to the card's
// colour.
Json::Value bagCard(int bagid, int cardid, int station, int level, int hp, int hpSeconds) {
    return message("cardbaginfo", {{"id", bagid}, {"heroid", cardid}, {"station", station}, {"exp", 0},
                                   {"skilllevel", 1}, {"skillexp", 3}, {"skill2", 2000100}, {"curlevel", level},
                                   {"maxlevel", 20}, {"curhp", hp}, {"lasttime_hp", hpSeconds}});
}

// The batch in the order it is pushed. Order matters: the cards have to come before
// cardbaginfoend, which sorts the bag and rebuilds the hero slots from them.
std::vector<Json::Value> cardAndClanMessages() {
    return {
        message("building", {{"bid", 30702}, {"state", 2}, {"x", 10}, {"y", 12}}),  // the hero tower of slot 0
        message("hero2baseinfo", {{"cardnums0", 2}, {"cardnums1", 1}, {"cardnums2", 0}, {"card0_lasttime", 1699999000},
                                  {"heroid0", 100011}, {"totalexp", 640}, {"hun", 75}}),
        bagCard(501, 100011, 1, 15, 350, 65),  // regains its missing 650: full, posted
        bagCard(502, 100013, 0, 0, 100, 2),    // 41 s to full, regains 24
        bagCard(503, 200001, 0, 0, 0, 0),
        message("cardbaginfoend", {}),
        message("baseclaninfo", {{"clanid", 55}, {"clanname", "蜀汉"}, {"clanflag", 3}}),
        message("claninfo", {{"clanleader", kFirstAccount}, {"clanid", 55}, {"clanname", "蜀汉"}, {"clanflag", 3},
                             {"clantype", 1}, {"mintrophies", 400}, {"cup", 2100}, {"curnums", 2}, {"maxnums", 50}}),
        message("clanuserinfo", {{"uid", kFirstAccount}, {"rightcode", 2}, {"uname", "uid_10001"}, {"cup", 0},
                                 {"curlevel", 1}}),
        message("clanuserinfo", {{"uid", 10077}, {"rightcode", 0}, {"uname", "%E5%BC%A0"}, {"cup", 900},
                                 {"curlevel", 9}}),
        message("clantchatinfo", {{"id", 1}, {"uid", 10077}, {"uname", "%E5%BC%A0"}, {"chat", "求兵"}, {"clanid", 55},
                                  {"chattype", 1}, {"userlevel", 9}}),
        message("clantchatinfo", {{"id", 2}, {"uid", 10077}, {"uname", "%E5%BC%A0"}, {"chat", "hi"}, {"clanid", 55},
                                  {"chattype", 0}, {"userlevel", 9}}),
        message("clantchatinfoend", {}),
    };
}

class CardClanLogin : public protocol_test::ClientTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "the loopback server did not start";
        ASSERT_TRUE(client().setBaseAddress(server.baseUrl()));
        // The player state outlives a single test, so it is reset here. Above all m_loggedIn must
        // be false, since the test waits for it and a value left true would fulfil that half of
        // the wait at once.
        state().m_myInfo = fort::UserInfo();
        state().m_versionOk = false;
        state().m_loggedIn = false;
        // The same uid as the clan's leader in the batch, which makes the player the leader of the
        // own clan.
        state().m_localUID = kFirstAccount;
        table_test::loadText(buildings, table_test::buildText({{{"ID", "20101"}}, {{"ID", "20201"}},
                                                               {{"ID", "20301"}}, {{"ID", "20401"}},
                                                               {{"ID", "20501"}}, {{"ID", "20601"}},
                                                               {{"ID", "30702"}, {"BuildingType", "13"}}}));
        // The clan manager is a process-wide object with no scoped replacement here, so a fresh
        // one is assigned before the test and again after it. Otherwise the clan, members and chat
        // would leak into other tests.
        fort::ClanMgr::getSingleton() = fort::ClanMgr();
    }
    void TearDown() override { fort::ClanMgr::getSingleton() = fort::ClanMgr(); }

    LoopbackServer server;
    card_fixtures::Cards cards;
    // Each scoped table is declared after the manager it refers to. Members are destroyed in
    // reverse order, so the replacement ends while its manager still exists.
    fort::ScopedTable<fort::CardMgr> useCards{cards.mgr};
    fort::BuildingMgr buildings;
    fort::ScopedTable<fort::BuildingMgr> useBuildings{buildings};
};

TEST_F(CardClanLogin, TheLoginBatchFillsTheCardsAndTheClan) {
    // The server's own bag empty: the login carries the test's cards alone.
    Json::Value emptyBag(Json::objectValue);
    emptyBag["cards"] = Json::Value(Json::arrayValue);
    ASSERT_TRUE(server.control("POST", "cards", emptyBag));
    for (const Json::Value& m : cardAndClanMessages()) {
        ASSERT_TRUE(server.push(m, "vellum_userctrl5.php", 10));
    }
    // Created before the session starts, so that no notification of the login is missed.
    protocol_test::NotifyLog notes;
    client().startSession();
    // Waiting for the login alone is not enough: handling the batch itself sends a post for the
    // healed card, and the server's request list is read below. The wait therefore also needs the
    // client to have no request left.
    ASSERT_TRUE(runUntil([&] { return state().m_loggedIn && client().requestCount() == 0; }));

    const fort::CardMgr& m = cards.mgr;
    std::vector<int> bag;
    for (const fort::BagItemInfo& card : m.m_bag) {
        bag.push_back(card.bagid);
    }
    EXPECT_EQ(bag, (std::vector<int>{503, 502, 501}));  // material, then colour 3, then colour 1
    EXPECT_EQ(m.m_heroCards.size(), 2u);
    ASSERT_NE(cards.mgr.getBagItem(501), nullptr);
    // Card 501 is at level 15, so its full hit points come from unit 30115: 350 + 650 = 1000.
    EXPECT_EQ(cards.mgr.getBagItem(501)->curhp, 1000);
    // Two seconds bring 24 points, 100 + 24 = 124, well short of the 600 of unit 30300, so this
    // card is not posted.
    EXPECT_EQ(cards.mgr.getBagItem(502)->curhp, 124);
    // The talent sent plus colour minus one: 2000100 + 3 - 1 = 2000102.
    EXPECT_EQ(cards.mgr.getBagItem(502)->skill2, 2000102);
    // Stations count from 1 and slots from 0, so station 1 of card 501 fills the first slot. The
    // cards at station 0 fill none.
    EXPECT_EQ(m.m_heroid, (std::array<int, 7>{100011, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.m_towerLevels[0], 2);
    EXPECT_EQ(m.m_cardnums, (std::array<int, 3>{2, 1, 0}));
    EXPECT_EQ(m.m_totalexp, 640);
    EXPECT_EQ(m.m_hun, 75);
    EXPECT_EQ(cards.mgr.getSoldierID(0), 30100);

    const fort::ClanMgr& clans = fort::ClanMgr::getSingleton();
    EXPECT_EQ(clans.m_myClanId, 55);
    EXPECT_EQ(clans.m_myClan.clanname, "蜀汉");
    EXPECT_EQ(clans.m_myClan.clanleader, kFirstAccount);
    EXPECT_EQ(clans.m_myClan.maxnums, 50);
    ASSERT_EQ(clans.m_members.size(), 2u);
    // The name is kept as it was sent, still percent-encoded.
    EXPECT_EQ(clans.m_members[1].uname, "%E5%BC%A0");
    ASSERT_EQ(clans.m_chat.size(), 2u);
    EXPECT_EQ(clans.m_chat[0].chat, "求兵");

    std::vector<int> cardAndClanNotes;
    // The login raises other notifications too. The filter keeps the range from CardBagArrived to
    // ClanChatArrived, so it depends on the numeric order of these ids.
    std::copy_if(notes.ids.begin(), notes.ids.end(), std::back_inserter(cardAndClanNotes),
                 [](int id) { return id >= fort::NotifyId::CardBagArrived && id <= fort::NotifyId::ClanChatArrived; });
    // The server's own (empty) bag ends first, then the test's.
    EXPECT_EQ(cardAndClanNotes, (std::vector<int>{fort::NotifyId::CardBagArrived, fort::NotifyId::CardBagArrived,
                                                  fort::NotifyId::OwnClanLed,
                                                  fort::NotifyId::ClanChatArrived, fort::NotifyId::ClanChatArrived,
                                                  fort::NotifyId::ClanChatArrived}));

    // The card that came back to full was posted, with the session the login opened.
    std::vector<testing_support::RecordedRequest> posts;
    // The server records the whole login; script and ctrl together pick out the posts of a card's
    // hit points.
    for (const auto& request : server.requests()) {
        if (request.script == "vellum_hero2ctrl2.php" && request.ctrl == 13) {
            posts.push_back(request);
        }
    }
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].param("bagid"), "501");
    EXPECT_EQ(posts[0].param("cd"), "0");
    EXPECT_EQ(posts[0].param("fullhp"), "1000");
    EXPECT_EQ(posts[0].param("uid"), std::to_string(kFirstAccount));
}

}  // namespace
