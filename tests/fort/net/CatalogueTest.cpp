// Every request builder against the loopback server's record of what arrived.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/SoldierUpgradeInfo.h"
#include "fort/state/TroophousingInfo.h"
#include "fort/task/TaskMgr.h"
#include "support/LoopbackServer.h"

namespace {

using fort::HttpClient;
using protocol_test::ClientTest;
using testing_support::LoopbackServer;

// The time offset to the server clock in these tests.
constexpr int kOffset = 25;
// What the sender puts before the parameters of a request with credentials; the others get only
// "zlib=1&". The values are those from SetUp, with the slash of "h/1" escaped as %2F. Queued nodes
// do not contain this text yet, so it is expected only in the server's record.
constexpr const char* kPrefix = "uid=10001&sid=77&handle=h%2F1&zlib=1&";

// One expected request. The flags and parameters are compared with the queued node, the script and
// method with what the server received. A "{m}" in params also tells the test that the builder
// must raise m_msgNums.
struct Row {
    const char* label;
    std::function<void(HttpClient&)> send;
    const char* script;
    const char* method;
    // dropOnFail, journal, credentials as D, J, C.
    const char* flags;
    // "{m}" stands for the next message number, "{t}" for the server time.
    std::string params;
};

// Letters are added in the fixed order D, J, C, so a row must spell its flags in that order, for
// example "JC" or "DC". A node with none of them gives an empty string.
std::string flagsOf(const HttpClient::_RequestNode& node) {
    std::string flags;
    flags += node.dropOnFail ? "D" : "";
    flags += node.journal ? "J" : "";
    flags += node.credentials ? "C" : "";
    return flags;
}

// Works on its own copy of the text and replaces every occurrence of both marks. With 42 and
// 1700000025, "msgnums={m}&curtime={t}" becomes "msgnums=42&curtime=1700000025".
std::string expand(std::string text, int msgnums, int curtime) {
    for (const auto& [mark, value] : {std::pair<std::string, int>{"{m}", msgnums}, {"{t}", curtime}}) {
        // Each search starts again from the front. The loop ends because the inserted digits can
        // never form a mark.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, mark.size(), std::to_string(value));
        }
    }
    return text;
}

// Gives nums=2 from the number of entries, then pid0=10101&num0=3 and pid1=10301&num1=2. The third
// value of each entry, 20 and 60, does not appear in the expected request.
fort::BarrackInfo barrack() {
    fort::BarrackInfo queue;
    queue.index = 2;
    queue.lastTime = 15;
    queue.entries = {{10101, 3, 20}, {10301, 2, 60}};
    queue.changed = true;
    return queue;
}

// Here nums=1 counts the entries, num0=5 is the second value of the only entry, and the capacity
// travels as maxnums=20.
fort::TroophousingInfo housing() {
    fort::TroophousingInfo camp;
    camp.index = 1;
    camp.capacity = 20;
    camp.entries = {{10101, 5, 1}};
    camp.changed = true;
    return camp;
}

// The nums parameter comes from count, not from the length of the lists, so count has to agree
// with the values filled in. The second time is 0 on purpose: it is still sent, as lasttime1=0.
fort::SoldierUpgradeInfo laboratory() {
    fort::SoldierUpgradeInfo lab;
    lab.offTime = 30;
    lab.count = 2;
    lab.ids = {10102, 10302};
    lab.times = {3600, 0};
    lab.changed = true;
    return lab;
}

// The table of expected requests, one row or more for each builder. Parameters are compared as
// whole strings, so their order is part of the contract: some builders put msgnums last, others
// put it before their own fields. A journal flag and a number do not imply each other:
// payProtectTime is journalled without a number, and updUserKeys is numbered without being
// journalled.
const std::vector<Row>& goldenRows() {
    // Several rows pin down an edge case. The empty middle key of updUserKeys is left out while
    // key2 keeps its index, and skillUp stops at the 0 and so never sends the 6. Text is sent as
    // percent-escaped UTF-8, with "-" as %2D and a space as %20. The clan id given to
    // sendAllianceChat does not appear in its request.
    static const std::vector<Row> rows = {
        // registration, login and version
        {"reg", [](HttpClient& c) { c.reg(); }, "vellum_userctrl5.php", "GET", "", "ctrl=2"},
        {"login", [](HttpClient& c) { c.login(); }, "vellum_userctrl5.php", "GET", "",
         "ctrl=10&upid=1&upuid=player%2Done"},
        {"loginWithUserPlatform", [](HttpClient& c) { c.loginWithUserPlatform(1, "a b", "名"); },
         "vellum_userctrl5.php", "GET", "", "ctrl=10&upid=1&upuid=a%20b&upuname=%E5%90%8D"},
        {"checkVer3", [](HttpClient& c) { c.checkVer3(); }, "verctrl2.php", "GET", "C",
         "ctrl=3&clientname=pavix&ver=1403210&csvver=7&jsonver=9"},
        {"checkVer", [](HttpClient& c) { c.checkVer(); }, "verctrl2.php", "GET", "",
         "ctrl=1&platform=android&ver=1403210"},
        // player record and miscellany
        {"payProtectTime", [](HttpClient& c) { c.payProtectTime(2); }, "otherctrl2.php", "GET", "JC", "ctrl=7&day=2"},
        {"updUserGameTime", [](HttpClient& c) { c.updUserGameTime(35); }, "otherctrl2.php", "GET", "JC",
         "ctrl=17&time=35&msgnums={m}"},
        {"updUserInfo", [](HttpClient& c) { c.updUserInfo(); }, "otherctrl2.php", "GET", "JC",
         "ctrl=9&devicever=&clientver=&deviceinfo=unknow&softver=1403210&msgnums={m}"},
        {"requestGradeGem", [](HttpClient& c) { c.requestGradeGem(); }, "otherctrl2.php", "GET", "JC",
         "ctrl=10&msgnums={m}"},
        {"requestBattleLog", [](HttpClient& c) { c.requestBattleLog(); }, "otherctrl2.php", "POST", "C", "ctrl=2"},
        {"requestBattleLogDetail", [](HttpClient& c) { c.requestBattleLogDetail(88); }, "otherctrl2.php", "POST", "C",
         "ctrl=3&logid=88"},
        {"upddateUserName", [](HttpClient& c) { c.upddateUserName("王 a"); }, "otherctrl2.php", "GET", "JC",
         "ctrl=4&uname=%E7%8E%8B%20a&msgnums={m}"},
        {"updUserKeys", [](HttpClient& c) { c.updUserKeys("k1", "", "k 3"); }, "otherctrl2.php", "GET", "C",
         "ctrl=6&key0=k1&key2=k%203&msgnums={m}"},
        {"updUserKeys empty", [](HttpClient& c) { c.updUserKeys("", "", ""); }, "otherctrl2.php", "GET", "C",
         "ctrl=6&msgnums={m}"},
        {"updZYVal", [](HttpClient& c) { c.updZYVal(12); }, "otherctrl2.php", "GET", "JC",
         "ctrl=16&msgnums={m}&zyval=12"},
        {"updTask", [](HttpClient& c) { c.updTask(); }, "vellum_taskctrl.php", "GET", "JC",
         "ctrl=1&taskid=10002&state=1&msgnums={m}"},
        // hero cards
        {"randomCard", [](HttpClient& c) { c.randomCard(2); }, "vellum_hero2ctrl2.php", "GET", "JC",
         "ctrl=1&cardtype=2&msgnums={m}"},
        {"selectHero", [](HttpClient& c) { c.selectHero(501, 3); }, "vellum_hero2ctrl2.php", "POST", "JC",
         "ctrl=2&bagid=501&station=3&msgnums={m}"},
        {"unselectHero", [](HttpClient& c) { c.unselectHero(3); }, "vellum_hero2ctrl2.php", "GET", "JC",
         "ctrl=2&bagid=0&station=3&msgnums={m}"},
        {"skillCZ", [](HttpClient& c) { c.skillCZ(501); }, "vellum_hero2ctrl2.php", "GET", "JC",
         "ctrl=6&bagid=501&msgnums={m}"},
        {"skillUp", [](HttpClient& c) { c.skillUp(1, 2, 3, 4, 0, 6); }, "vellum_hero2ctrl2.php", "GET", "JC",
         "ctrl=7&bagid0=1&bagid1=2&bagid2=3&bagid3=4&msgnums={m}"},
        {"regPlayer", [](HttpClient& c) { c.regPlayer(2, "新人"); }, "vellum_hero2ctrl2.php", "GET", "JC",
         "ctrl=8&index=2&uname=%E6%96%B0%E4%BA%BA&msgnums={m}"},
        {"addHeroExp", [](HttpClient& c) { c.addHeroExp(501, 300); }, "vellum_hero2ctrl2.php", "GET", "JC",
         "ctrl=9&msgnums={m}&bagid=501&exp=300"},
        {"heroJingjie", [](HttpClient& c) { c.heroJingjie(501); }, "vellum_hero2ctrl2.php", "GET", "JC",
         "ctrl=10&msgnums={m}&bagid=501"},
        {"buyhero", [](HttpClient& c) { c.buyhero(30101); }, "vellum_hero2ctrl2.php", "GET", "JC",
         "ctrl=11&msgnums={m}&cardid=30101"},
        {"chgHeroHP", [](HttpClient& c) { c.chgHeroHP(501, 870); }, "vellum_hero2ctrl2.php", "GET", "JC",
         "ctrl=12&msgnums={m}&bagid=501&curhp=870"},
        {"updateHeroHP card", [](HttpClient& c) { c.updateHeroHP(501, 60, 900); }, "vellum_hero2ctrl2.php", "GET",
         "JC", "ctrl=13&msgnums={m}&bagid=501&cd=60&fullhp=900"},
        // clans
        {"createClan", [](HttpClient& c) { c.createClan("龙 队", "s1", "d-2", 1, 200, 3); }, "clanctrl.php", "GET",
         "JC",
         "ctrl=1&clanname=%E9%BE%99%20%E9%98%9F&symbol=s1&description=d%2D2&clantype=1&mintrophies=200&msgnums={m}"
         "&clanflag=3"},
        {"joinAlliance", [](HttpClient& c) { c.joinAlliance(7); }, "clanctrl.php", "GET", "JC",
         "ctrl=2&clanid=7&msgnums={m}"},
        {"quitAlliance", [](HttpClient& c) { c.quitAlliance(); }, "clanctrl.php", "GET", "JC", "ctrl=6&msgnums={m}"},
        {"requestAllianceData", [](HttpClient& c) { c.requestAllianceData(7); }, "clanctrl.php", "GET", "JC",
         "ctrl=7&clanid=7&msgnums={m}"},
        {"dismissAlliance", [](HttpClient& c) { c.dismissAlliance(); }, "clanctrl.php", "GET", "JC",
         "ctrl=8&msgnums={m}"},
        {"getAllianceRanking", [](HttpClient& c) { c.getAllianceRanking(); }, "clanctrl.php", "GET", "JC",
         "ctrl=9&msgnums={m}"},
        {"sendAllianceChat", [](HttpClient& c) { c.sendAllianceChat(7, "hi&bye"); }, "clanctrl.php", "GET", "JC",
         "ctrl=10&chattype=0&chat=hi%26bye&msgnums={m}"},
        {"sendAllianceRequest", [](HttpClient& c) { c.sendAllianceRequest("兵"); }, "clanctrl.php", "GET", "JC",
         "ctrl=10&chattype=1&chat=%E5%85%B5&msgnums={m}"},
        {"requestAllianceChat", [](HttpClient& c) { c.requestAllianceChat(7); }, "clanctrl.php", "GET", "JC",
         "ctrl=11&clanid=7&msgnums={m}"},
        // buildings: tiles travel 1-based
        {"build", [](HttpClient& c) { c.build(20301, 10, 12); }, "buildingctrl3.php", "GET", "JC",
         "ctrl=1&bid=20301&x=11&y=13&msgnums={m}&curtime={t}"},
        {"updateBuilding", [](HttpClient& c) { c.updateBuilding(10, 12, 600); }, "buildingctrl3.php", "GET", "JC",
         "ctrl=3&x=11&y=13&lasttime=600&msgnums={m}"},
        {"levelupBuilding", [](HttpClient& c) { c.levelupBuilding(20301, 10, 12); }, "buildingctrl3.php", "GET", "JC",
         "ctrl=7&x=11&y=13&bid=20301&msgnums={m}&curtime={t}"},
        {"fastBuilding", [](HttpClient& c) { c.fastBuilding(10, 12, 600); }, "buildingctrl3.php", "GET", "JC",
         "ctrl=8&x=11&y=13&lasttime=600&msgnums={m}"},
        {"removeBuilding", [](HttpClient& c) { c.removeBuilding(90001, 3, 4); }, "buildingctrl3.php", "GET", "JC",
         "ctrl=9&x=4&y=5&bid=90001&msgnums={m}"},
        {"cancelLevelupBuilding", [](HttpClient& c) { c.cancelLevelupBuilding(20301, 10, 12); }, "buildingctrl3.php",
         "GET", "JC", "ctrl=16&x=11&y=13&bid=20301&msgnums={m}"},
        // economy, army and achievements
        {"move", [](HttpClient& c) { c.move(10, 12, 20, 22); }, "buildingctrl2.php", "GET", "JC",
         "ctrl=2&bx=11&by=13&ex=21&ey=23&msgnums={m}"},
        {"harvest", [](HttpClient& c) { c.harvest(10, 12, 3600); }, "buildingctrl2.php", "GET", "JC",
         "ctrl=4&x=11&y=13&restime=3600&msgnums={m}"},
        {"updateBarrackInfo",
         [](HttpClient& c) {
             // A named local is needed because the builder writes to the record, clearing its
             // changed flag. Making it inside the lambda gives a fresh record with the flag set.
             fort::BarrackInfo queue = barrack();
             c.updateBarrackInfo(queue);
         },
         "buildingctrl2.php", "GET", "JC",
         "ctrl=10&barrackid=2&lasttime=15&nums=2&msgnums={m}&curtime={t}&pid0=10101&num0=3&pid1=10301&num1=2"},
        {"updateTroophousingInfo",
         [](HttpClient& c) {
             // Built anew for the same reason as the barrack record. This list carries no curtime,
             // unlike the barrack and laboratory ones.
             fort::TroophousingInfo camp = housing();
             c.updateTroophousingInfo(camp);
         },
         "buildingctrl2.php", "GET", "JC", "ctrl=11&troophousingid=1&maxnums=20&nums=1&msgnums={m}&pid0=10101&num0=5"},
        {"subMoney", [](HttpClient& c) { c.subMoney(1, 2, 3); }, "buildingctrl2.php", "GET", "JC",
         "ctrl=12&m0=1&m1=2&m2=3&msgnums={m}"},
        {"getGold", [](HttpClient& c) { c.getGold(10); }, "buildingctrl2.php", "GET", "JC",
         "ctrl=13&gem=10&msgnums={m}"},
        {"getOil", [](HttpClient& c) { c.getOil(11); }, "buildingctrl2.php", "GET", "JC",
         "ctrl=14&gem=11&msgnums={m}"},
        {"addMoney", [](HttpClient& c) { c.addMoney(0, 0, 5); }, "buildingctrl2.php", "GET", "JC",
         "ctrl=15&m0=0&m1=0&m2=5&msgnums={m}"},
        {"requestAchievement", [](HttpClient& c) { c.requestAchievement(); }, "buildingctrl2.php", "GET", "C",
         "ctrl=17"},
        {"chgExp", [](HttpClient& c) { c.chgExp(1, 50); }, "buildingctrl2.php", "GET", "JC",
         "ctrl=18&leveloff=1&exp=50&msgnums={m}"},
        // other scripts
        {"updateUpgradeSoldier",
         [](HttpClient& c) {
             // The indexed pairs come after msgnums and curtime, and each index joins one id with
             // the time at the same position: soldier0 with lasttime0, soldier1 with lasttime1.
             fort::SoldierUpgradeInfo lab = laboratory();
             c.updateUpgradeSoldier(lab);
         },
         "soldierupgradectrl.php", "GET", "JC",
         "ctrl=3&nums=2&offtime=30&msgnums={m}&curtime={t}&soldier0=10102&lasttime0=3600&soldier1=10302&lasttime1=0"},
        {"keeplive", [](HttpClient& c) { c.keeplive(); }, "keeplive.php", "GET", "DC", "ctrl=1"},
        {"findUser", [](HttpClient& c) { c.findUser(); }, "warctrl2.php", "GET", "C", "ctrl=1"},
        {"attackUserEx", [](HttpClient& c) { c.attackUserEx(10002); }, "warctrl2.php", "GET", "C",
         "ctrl=3&destuid=10002"},
        {"viewUserEx", [](HttpClient& c) { c.viewUserEx(10002); }, "warctrl2.php", "GET", "C", "ctrl=4&destuid=10002"},
        {"attackUserFC", [](HttpClient& c) { c.attackUserFC(10002, 55); }, "warctrl2.php", "GET", "C",
         "ctrl=5&destuid=10002&msgid=55"},
        {"requestMyBattleLog", [](HttpClient& c) { c.requestMyBattleLog(); }, "vellum_otherctrl3.php", "POST", "C",
         "ctrl=1"},
        {"requireAchievementAward", [](HttpClient& c) { c.requireAchievementAward(3); }, "achievementctrl.php", "GET",
         "JC", "ctrl=1&achievement=otherbuilding&msgnums={m}"},
        {"requestRank", [](HttpClient& c) { c.requestRank(); }, "rankctrl2.php", "GET", "C", "ctrl=2&type=cup"},
        {"doNeiceTask", [](HttpClient& c) { c.doNeiceTask(4, 9); }, "vellum_awardctrl.php", "GET", "JC",
         "ctrl=4&val=9&msgnums={m}"},
        {"requestActivityAward", [](HttpClient& c) { c.requestActivityAward(1, 2, 3); }, "vellum_activityctrl.php",
         "GET", "JC", "ctrl=1&type0=1&type1=2&index=3&msgnums={m}"},
        {"requestCheckAward", [](HttpClient& c) { c.requestCheckAward(); }, "vellum_activityctrl.php", "GET", "JC",
         "ctrl=2&msgnums={m}"},
        {"startStage", [](HttpClient& c) { c.startStage(5); }, "vellum_stagectrl.php", "GET", "JC",
         "ctrl=1&msgnums={m}&stage=5"},
        {"endStage", [](HttpClient& c) { c.endStage(5, 3); }, "vellum_stagectrl.php", "GET", "JC",
         "ctrl=2&msgnums={m}&stage=5&star=3"},
        {"buyTili", [](HttpClient& c) { c.buyTili(); }, "vellum_stagectrl.php", "GET", "JC", "ctrl=3&gem=5&msgnums={m}"},
        {"refreshTiliTime", [](HttpClient& c) { c.refreshTiliTime(); }, "vellum_stagectrl.php", "GET", "JC",
         "ctrl=3&gem=0&msgnums={m}"},
        {"refurbishHero", [](HttpClient& c) { c.refurbishHero(); }, "heroctrl.php", "GET", "C", "ctrl=2"},
        {"updateHeroHP", [](HttpClient& c) { c.updateHeroHP(777); }, "heroctrl.php", "GET", "JC",
         "ctrl=1&hp=777&msgnums={m}"},
        {"fastHeroHP", [](HttpClient& c) { c.fastHeroHP(); }, "heroctrl.php", "GET", "JC", "ctrl=3&msgnums={m}"},
    };
    return rows;
}

// Connects the client to a real local server, so a request can be checked twice: as a node in the
// queue, and as the text that arrived.
class CatalogueTest : public ClientTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that is not there. The base address can be taken only once the server is up.
        ASSERT_TRUE(server.running()) << "the loopback server did not start";
        ASSERT_TRUE(client().setBaseAddress(server.baseUrl()));
        // The slash in the handle is there to prove that credentials are escaped on the way out.
        // The last argument sets m_msgNums to 41.
        giveCredentials(10001, 77, "h/1", 41);
        // A nonzero offset separates server time from local time: a builder that sent plain kNow
        // as curtime would be 25 too low.
        state().m_serverTimeOffset = kOffset;
        // Supplies csvver=7 and jsonver=9 for the checkVer3 row. Two different values show that
        // they are not swapped.
        client().setPackVersionsSource([] { return HttpClient::PackVersions{7, 9}; });
        // updTask takes no arguments and reads the task from this singleton, which is where its
        // taskid=10002&state=1 comes from.
        fort::TaskMgr::getSingleton().m_taskId = 10002;
        fort::TaskMgr::getSingleton().m_taskState = 1;
    }

    // gtest creates a new fixture object for each test, so every test gets its own server and its
    // own empty record.
    LoopbackServer server;
};

// Each row passes through the same steps: clear the server's record, script a reply, call the
// builder, check the queued node, let it be delivered, then check what arrived. The node has to be
// read before settle(), because delivery takes it off the queue.
TEST_F(CatalogueTest, EveryBuilderSendsItsGoldenRequest) {
    const int curtime = static_cast<int>(kNow) + kOffset;
    for (const Row& row : goldenRows()) {
        SCOPED_TRACE(row.label);
        // The record must be empty here, since the check after delivery expects exactly one
        // request.
        ASSERT_TRUE(server.clearRequests());
        // A reply that changes nothing: the record alone is under test.
        ASSERT_TRUE(server.scriptReply("", -1, [] {
            Json::Value quiet;
            quiet["cid"] = "quiet";
            return quiet;
        }()));
        // Read before the builder runs, as the number carries over from row to row and is not
        // reset. The expected value is therefore relative: if a row starts at 50, a numbered
        // builder must send 51 and leave 51 behind.
        const int before = state().m_msgNums;
        const bool numbered = row.params.find("{m}") != std::string::npos;
        row.send(client());

        const auto queued = client().requests();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(flagsOf(queued[0]), row.flags);
        EXPECT_EQ(queued[0].isPost, std::string(row.method) == "POST");
        const std::string params = expand(row.params, before + 1, curtime);
        EXPECT_EQ(queued[0].params, params);
        // Checks both directions: a numbered builder raises the counter by exactly one, and one
        // without "{m}" leaves it alone.
        EXPECT_EQ(state().m_msgNums, numbered ? before + 1 : before);

        // Has to finish within the row. A request still waiting would make the next row's queue
        // size 2.
        ASSERT_TRUE(settle());
        const auto record = server.requests();
        ASSERT_EQ(record.size(), 1u);
        EXPECT_EQ(record[0].script, row.script);
        EXPECT_EQ(record[0].method, row.method);
        const bool credentials = std::string(row.flags).find('C') != std::string::npos;
        // The raw text is compared in full, so a missing, repeated or reordered parameter fails,
        // as does a login or registration that carries credentials.
        EXPECT_EQ(record[0].raw, (credentials ? kPrefix : "zlib=1&") + params);
        // Skips the five characters of "ctrl=" and reads up to the next "&", so "ctrl=10&clanid=7"
        // gives "10". For "ctrl=2" alone find() returns npos and substr() takes the rest. This
        // checks how the server parsed the request, not just its raw text.
        EXPECT_EQ(record[0].param("ctrl"), params.substr(5, params.find('&') - 5));
    }
}

// These calls must be complete no-ops. addMoney is silent only when all three amounts are 0, as
// the golden row with 0, 0, 5 does send. Types 17 and -1 have no achievement name to put in the
// request, whereas type 3 has one.
TEST_F(CatalogueTest, BuildersWithNothingToSendQueueNothing) {
    const std::vector<std::pair<const char*, std::function<void(HttpClient&)>>> silent = {
        {"loginWithDeviceID", [](HttpClient& c) { c.loginWithDeviceID(); }},
        {"requestBagInfo", [](HttpClient& c) { c.requestBagInfo(); }},
        {"addMoney of nothing", [](HttpClient& c) { c.addMoney(0, 0, 0); }},
        {"award of no achievement", [](HttpClient& c) { c.requireAchievementAward(17); }},
        {"award of a negative type", [](HttpClient& c) { c.requireAchievementAward(-1); }},
    };
    for (const auto& [label, send] : silent) {
        SCOPED_TRACE(label);
        send(client());
        EXPECT_EQ(client().requestCount(), 0u);
        // A number spent without a request would leave a gap in the sequence, so the counter is
        // checked along with the queue.
        EXPECT_EQ(state().m_msgNums, 41);
    }
}

TEST_F(CatalogueTest, TheNextJournalledRequestCarriesTheNextNumber) {
    // "userinfo" sets the number; each state-changing request raises it first.
    fort::NetListenerMgr::getSingleton().onProc([] {
        Json::Value info;
        info["cid"] = "userinfo";
        info["uid"] = 10001;
        info["sessionid"] = 77;
        info["handle"] = "h/1";
        // The builders count on from this value, so the two calls below carry 42 and 43.
        info["msgnums"] = 41;
        // Sent 25 ahead of kNow to agree with the offset from SetUp, which gives the curtime of
        // 1700000025 expected from build.
        info["curtime"] = static_cast<int>(kNow) + kOffset;
        return info;
    }());
    client().build(20301, 10, 12);
    client().harvest(10, 12, 60);
    const auto queued = client().requests();
    ASSERT_EQ(queued.size(), 2u);
    // Tile 10, 12 is sent as 11, 13. Only build adds curtime; harvest ends with its number.
    EXPECT_EQ(queued[0].params, "ctrl=1&bid=20301&x=11&y=13&msgnums=42&curtime=1700000025");
    EXPECT_EQ(queued[1].params, "ctrl=4&x=11&y=13&restime=60&msgnums=43");
    ASSERT_TRUE(settle());
}

TEST_F(CatalogueTest, ListPostsClearTheChangedFlag) {
    fort::BarrackInfo queue = barrack();
    fort::TroophousingInfo camp = housing();
    fort::SoldierUpgradeInfo lab = laboratory();
    client().updateBarrackInfo(queue);
    client().updateTroophousingInfo(camp);
    client().updateUpgradeSoldier(lab);
    // Read before settle(), so the flags must fall when the request is queued and not when a reply
    // arrives. CatalogueRulesTest covers the opposite case, where a closed gate leaves them set.
    EXPECT_FALSE(queue.changed);
    EXPECT_FALSE(camp.changed);
    EXPECT_FALSE(lab.changed);
    ASSERT_TRUE(settle());
}

TEST_F(CatalogueTest, ALaboratoryCountPastItsEntriesIsCutToThem) {
    fort::SoldierUpgradeInfo lab = laboratory();
    // Far more than the record can hold. The builder has to limit the count before it walks the
    // lists, or it would read past their end.
    lab.count = 1000;
    client().updateUpgradeSoldier(lab);
    const auto queued = client().requests();
    ASSERT_EQ(queued.size(), 1u);
    // Position 7 is directly after "ctrl=3&". The closing "&" in the search text matters: without
    // it, an unlimited "nums=1000" would match too.
    EXPECT_EQ(queued[0].params.find("nums=10&"), 7u);
    // Ten entries are numbered 0 to 9, so soldier9 must be present and soldier10 absent. Together
    // with nums=10 this shows that the announced count and the pairs sent agree.
    EXPECT_NE(queued[0].params.find("&soldier9="), std::string::npos);
    EXPECT_EQ(queued[0].params.find("&soldier10="), std::string::npos);
    ASSERT_TRUE(settle());
}

}  // namespace
