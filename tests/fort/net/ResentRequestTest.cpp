// Requests whose answers come past the client's time-out, against the
// loopback server: the client sends them again under their message number,
// and the server applies them once, so that what the client shows and what
// the server keeps agree (a draw, a battle upload; the placement is in the
// construction tests).
#include <gtest/gtest.h>
#include <json/value.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ClientFixture.h"
#include "LateAnswer.h"
#include "fort/card/CardMgr.h"
#include "fort/net/BattleUpload.h"
#include "fort/skill/SkillMgr.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/MoneyCode.h"
#include "fort/table/ScopedTable.h"
#include "fort/unit/PersonMgr.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"
#include "../table/TableText.h"

namespace {

using protocol_test::LateAnswer;
using protocol_test::sentAgainUnderOneNumber;

std::string dataTable(const std::string& name) {
    std::ifstream file(testing_support::sourceDir() + "/data/tables/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A player past the tutorial on the developed base, logged in through the
// client over the game's own tables.
class ResentRequestTest : public protocol_test::ClientTest {
protected:
    ResentRequestTest() {
        table_test::loadText(buildings, dataTable("build.csv"));
        table_test::loadText(units, dataTable("player.csv"));
        table_test::loadText(skills, dataTable("heroskill.csv"));
        table_test::loadText(cards, dataTable("herocard.csv"));
    }

    void SetUp() override {
        ASSERT_TRUE(server.running()) << "the loopback server did not start";
        ASSERT_TRUE(server.setStarterName("刘备"));
        ASSERT_TRUE(server.finishTutorial());
        ASSERT_TRUE(client().setBaseAddress(server.baseUrl()));
        state().m_versionOk = true;
        client().login();
        ASSERT_TRUE(runUntil([&] { return state().m_loggedIn; }));
        ASSERT_TRUE(settle());
    }

    Json::Value account() const { return server.accounts()[0]; }

    testing_support::LoopbackServer server;
    fort::BuildingMgr buildings;
    fort::PersonMgr units;
    fort::SkillMgr skills;
    fort::CardMgr cards;
    fort::ScopedTable<fort::BuildingMgr> useBuildings{buildings};
    fort::ScopedTable<fort::PersonMgr> useUnits{units};
    fort::ScopedTable<fort::SkillMgr> useSkills{skills};
    fort::ScopedTable<fort::CardMgr> useCards{cards};
};

TEST_F(ResentRequestTest, ADrawAnsweredLateIsPaidAndDrawnOnce) {
    const int gems = state().m_myInfo.gem;
    const std::size_t bag = cards.m_bag.size();
    ASSERT_EQ(account()["cards"].size(), bag);
    {
        LateAnswer late(server, "vellum_hero2ctrl2.php", 1);
        ASSERT_TRUE(late.injected());
        // As the draw dialog does: the request, then the gems paid.
        client().randomCard(1);
        state().chgMoney(fort::MoneyCode::Gem, -150);
        ASSERT_TRUE(runUntil([&] { return cards.m_bag.size() == bag + 1; }));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(sentAgainUnderOneNumber(late.arrivals()));
    }
    EXPECT_EQ(state().m_myInfo.gem, gems - 150);
    EXPECT_EQ(cards.m_bag.size(), bag + 1);
    const Json::Value kept = account();
    EXPECT_EQ(kept["gem"].asInt(), state().m_myInfo.gem);
    std::multiset<int> shown;
    for (const fort::BagItemInfo& card : cards.m_bag) {
        shown.insert(card.cardid);
    }
    std::multiset<int> held;
    for (const Json::Value& card : kept["cards"]) {
        held.insert(card["cardid"].asInt());
    }
    EXPECT_EQ(shown, held);
}

TEST_F(ResentRequestTest, ABattleUploadAnsweredLateIsLoggedAndPaidOnce) {
    const int gold = state().m_myInfo.gold;
    const int grain = state().m_myInfo.oil;
    constexpr int kStandInBase = 20001;  // one the search offers, holding 2800 gold and grain
    {
        LateAnswer late(server, "vellum_otherctrl3.php", 2);
        ASSERT_TRUE(late.injected());
        fort::BattleUpload upload;
        upload.result.assign(272, 7);
        upload.detail.assign(40, 3);
        upload.gold = 300;
        upload.oil = 100;
        client().addBattleLog(kStandInBase, 2, 0, upload);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(sentAgainUnderOneNumber(late.arrivals()));
    }
    // The way home: a login shows the base as the server keeps it.
    state().m_loggedIn = false;
    client().login();
    ASSERT_TRUE(runUntil([&] { return state().m_loggedIn; }));
    client().requestMyBattleLog();
    ASSERT_TRUE(settle());
    EXPECT_EQ(state().m_myInfo.gold, gold + 300);
    EXPECT_EQ(state().m_myInfo.oil, grain + 100);
    EXPECT_EQ(state().m_attackLogs.size(), 1u);
}

}  // namespace
