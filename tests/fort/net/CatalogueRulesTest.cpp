// The builders' gates and local effects. The player state is paused, so
// requests stay in the queue where the test reads them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "fort/card/CardMgr.h"
#include "fort/card/SlotStrip.h"
#include "fort/hub/NotifyIds.h"
#include "fort/net/JournalFiles.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/SoldierUpgradeInfo.h"
#include "fort/state/TroophousingInfo.h"
#include "fort/util/Base32.h"
#include "support/LogCapture.h"

#include <zlib.h>

namespace {

using fort::HttpClient;
using protocol_test::ClientTest;
using protocol_test::NotifyLog;

using Send = std::function<void(HttpClient&)>;

// Each test calls builders on the shared client and then reads two things: the queued nodes and
// m_msgNums. The number starts at 41, so the first numbered request carries 42, and a refused call
// must leave it at 41.
class CatalogueRulesTest : public ClientTest {
protected:
    CatalogueRulesTest() {
        giveCredentials(10001, 77, "h", 41);
        state().m_paused = true;
    }

    // Paths come back in queue order, so a comparison with a literal list checks the order of
    // sending as well as the scripts.
    std::vector<std::string> queuedPaths() {
        std::vector<std::string> paths;
        for (const auto& node : client().requests()) {
            paths.push_back(node.path);
        }
        return paths;
    }

    // A journal from an earlier run waits: gate J is closed.
    void leaveAJournalWaiting() {
        // The file must be on disk before load(), which is the step that finds it and puts the
        // client in kJournalWaiting. The ASSERT macros need a function returning void.
        ASSERT_TRUE(fort::writeJournalFiles({{false, "buildingctrl2.php", "ctrl=4&x=1&y=1&restime=5&msgnums=3"}}));
        ASSERT_TRUE(client().load());
        client().resetRequests();  // the login it sent
        // Checked after the queue is cleared, so it also shows that resetRequests() drops requests
        // without ending the wait.
        ASSERT_EQ(client().journalState(), HttpClient::kJournalWaiting);
    }
};

// Builders that send nothing while a journal waits.
const std::vector<std::pair<const char*, Send>>& journalGated() {
    // The three records are static because the captureless lambdas below name them directly and
    // are called after this function has returned.
    static fort::BarrackInfo queue;
    static fort::TroophousingInfo camp;
    static fort::SoldierUpgradeInfo lab;
    // Built on the first call and kept for the whole run, which is what makes returning a
    // reference valid.
    static const std::vector<std::pair<const char*, Send>> rows = {
        {"upddateUserName", [](HttpClient& c) { c.upddateUserName("n"); }},
        {"updUserKeys", [](HttpClient& c) { c.updUserKeys("a", "b", "c"); }},
        {"updateHeroHP card", [](HttpClient& c) { c.updateHeroHP(1, 2, 3); }},
        {"build", [](HttpClient& c) { c.build(20301, 1, 1); }},
        {"updateBuilding", [](HttpClient& c) { c.updateBuilding(1, 1, 1); }},
        {"levelupBuilding", [](HttpClient& c) { c.levelupBuilding(20301, 1, 1); }},
        {"fastBuilding", [](HttpClient& c) { c.fastBuilding(1, 1, 1); }},
        {"removeBuilding", [](HttpClient& c) { c.removeBuilding(90001, 1, 1); }},
        {"cancelLevelupBuilding", [](HttpClient& c) { c.cancelLevelupBuilding(20301, 1, 1); }},
        {"move", [](HttpClient& c) { c.move(1, 1, 2, 2); }},
        {"harvest", [](HttpClient& c) { c.harvest(1, 1, 60); }},
        {"updateBarrackInfo", [](HttpClient& c) { c.updateBarrackInfo(queue); }},
        {"updateTroophousingInfo", [](HttpClient& c) { c.updateTroophousingInfo(camp); }},
        {"subMoney", [](HttpClient& c) { c.subMoney(1, 1, 1); }},
        {"getGold", [](HttpClient& c) { c.getGold(1); }},
        {"getOil", [](HttpClient& c) { c.getOil(1); }},
        {"addMoney", [](HttpClient& c) { c.addMoney(1, 0, 0); }},
        {"chgExp", [](HttpClient& c) { c.chgExp(1, 1); }},
        {"updateUpgradeSoldier", [](HttpClient& c) { c.updateUpgradeSoldier(lab); }},
        {"addBattleLog", [](HttpClient& c) { c.addBattleLog(2, 1, 0, fort::BattleUpload{}); }},
        {"requireAchievementAward", [](HttpClient& c) { c.requireAchievementAward(0); }},
        {"updateHeroHP", [](HttpClient& c) { c.updateHeroHP(5); }},
        {"fastHeroHP", [](HttpClient& c) { c.fastHeroHP(); }},
    };
    return rows;
}

TEST_F(CatalogueRulesTest, AWaitingJournalClosesTheGatedBuildersOnly) {
    leaveAJournalWaiting();
    for (const auto& [label, send] : journalGated()) {
        SCOPED_TRACE(label);
        send(client());
        // The queue is not cleared between rows, so one builder that gets through also fails the
        // rows after it. The first failing label is the one to look at.
        EXPECT_EQ(client().requestCount(), 0u);
        EXPECT_EQ(state().m_msgNums, 41);
    }
    // Journalled requests without the gate still go.
    client().randomCard(1);
    client().joinAlliance(3);
    client().startStage(2);
    // Three accepted requests take the numbers 42, 43 and 44, which shows that the refused calls
    // above used none up.
    EXPECT_EQ(queuedPaths(), (std::vector<std::string>{"vellum_hero2ctrl2.php", "clanctrl.php",
                                                        "vellum_stagectrl.php"}));
    EXPECT_EQ(state().m_msgNums, 44);
}

// The changed flag is the record's note that it still has something to send. A builder that
// cleared it while refusing to queue would lose the change for good, so both flags must survive
// the call.
TEST_F(CatalogueRulesTest, ListRecordsStayChangedWhileTheGateIsClosed) {
    leaveAJournalWaiting();
    fort::BarrackInfo queue;
    queue.changed = true;
    fort::TroophousingInfo camp;
    camp.changed = true;
    client().updateBarrackInfo(queue);
    client().updateTroophousingInfo(camp);
    EXPECT_TRUE(queue.changed);
    EXPECT_TRUE(camp.changed);
}

// A refusal for the scene behaves like one for the journal: no node and no number. The count then
// goes 0, 1 with the upgrade, and 3 once build and move are accepted.
TEST_F(CatalogueRulesTest, PlacingAndMovingWaitForTheScene) {
    sceneReady = false;
    client().build(20301, 1, 1);
    client().move(1, 1, 2, 2);
    EXPECT_EQ(client().requestCount(), 0u);
    EXPECT_EQ(state().m_msgNums, 41);
    client().levelupBuilding(20301, 1, 1);  // not scene-gated
    EXPECT_EQ(client().requestCount(), 1u);
    sceneReady = true;
    client().build(20301, 1, 1);
    client().move(1, 1, 2, 2);
    EXPECT_EQ(client().requestCount(), 3u);
}

TEST_F(CatalogueRulesTest, WithoutTheVersionRegistrationAndLoginAskForIt) {
    state().m_versionOk = false;
    client().reg();
    client().login();
    client().loginWithUserPlatform(1, "someone");
    const auto queued = client().requests();
    // Three calls leave two requests, and both are the ctrl=3 version query instead of the ctrl=2
    // or ctrl=10 request that the calls normally send. The pack versions read 0 here because this
    // test installs no source for them.
    ASSERT_EQ(queued.size(), 2u);
    for (const auto& node : queued) {
        EXPECT_EQ(node.path, "verctrl2.php");
        EXPECT_EQ(node.params, "ctrl=3&clientname=pavix&ver=1403210&csvver=0&jsonver=0");
    }
}

TEST_F(CatalogueRulesTest, ALoginWithoutAPlatformUserIsRefused) {
    struct Case {
        const char* id;
        bool ends;
    };
    // Both ids stop the login with a log line and an empty queue, but only "-1" also ends the
    // director.
    for (const Case c : {Case{"-1", true}, Case{"", false}}) {
        SCOPED_TRACE(c.id);
        // Without the reset, the end caused by "-1" would still be set when the empty id is
        // checked, and that case expects false.
        director().reset();
        platformUser = c.id;
        testing_support::LogCapture log;
        client().login();
        EXPECT_EQ(client().requestCount(), 0u);
        EXPECT_EQ(director().hasEnded(), c.ends);
        EXPECT_TRUE(log.contains("login")) << log.text();
    }
}

// The first two ids are sent in every case, and the extras are read from the left until a 0. With
// {3, 0, 9, 9} only bagid2=3 is added, and the 9s behind the gap are dropped.
TEST_F(CatalogueRulesTest, SkillUpTakesExtraCardsUpToTheFirstEmptyOne) {
    struct Case {
        int extra[4];
        const char* sent;
    };
    const Case cases[] = {
        {{0, 9, 9, 9}, "ctrl=7&bagid0=1&bagid1=2&msgnums="},
        {{3, 0, 9, 9}, "ctrl=7&bagid0=1&bagid1=2&bagid2=3&msgnums="},
        {{3, 4, 5, 0}, "ctrl=7&bagid0=1&bagid1=2&bagid2=3&bagid3=4&bagid4=5&msgnums="},
        {{3, 4, 5, 6}, "ctrl=7&bagid0=1&bagid1=2&bagid2=3&bagid3=4&bagid4=5&bagid5=6&msgnums="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // Clears the previous case's request, so at(0) below is the one just built.
        client().resetRequests();
        client().skillUp(1, 2, c.extra[0], c.extra[1], c.extra[2], c.extra[3]);
        const std::string params = client().requests().at(0).params;
        // The number rises with each case, so it is cut off: everything up to and including the
        // last "=" is kept. This relies on msgnums being the final parameter.
        EXPECT_EQ(params.substr(0, params.rfind('=') + 1), c.sent);
    }
}

// Records the bag ids it is asked to refresh. The test only constructs it and never hands it to
// the client, so it must exist before the calls it is meant to observe.
class RecordingSlotList : public fort::SlotStrip {
public:
    void updata(int bagId) override { refreshed.push_back(bagId); }
    std::vector<int> refreshed;
};

TEST_F(CatalogueRulesTest, AppointingAndDismissingMoveTheCardAndItsSlot) {
    fort::CardMgr& cards = fort::CardMgr::getSingleton();
    // The first value of an entry is the bag id that requests use, the second the card id that
    // m_heroid stores. Appointing bag 502 therefore puts 30202 in the slot.
    cards.m_bag = {{501, 30101}, {502, 30202}};
    // This is a copy, so a station change has to be written to both lists, and the test checks
    // each of them.
    cards.m_heroCards = cards.m_bag;
    cards.m_heroid.fill(0);
    RecordingSlotList list;

    client().selectHero(502, 3);
    // Stations count from 1 and the array from 0, so station 3 is index 2.
    EXPECT_EQ(cards.m_heroid[2], 30202);
    EXPECT_EQ(cards.m_bag[1].station, 3);
    EXPECT_EQ(cards.m_heroCards[1].station, 3);

    client().unselectHero(3);
    EXPECT_EQ(cards.m_heroid[2], 0);
    EXPECT_EQ(cards.m_bag[1].station, 0);
    EXPECT_EQ(cards.m_heroCards[1].station, 0);
    EXPECT_EQ(list.refreshed, (std::vector<int>{502, 502}));

    // Outside the seven slots: sent, but nothing moves.
    for (const int station : {0, 8}) {
        // Stations 0 and 8 lie just outside 1 to 7 and would index m_heroid at -1 and 7. The local
        // update has to be skipped for them although the request still goes out.
        client().selectHero(501, station);
        client().unselectHero(station);
    }
    // Two requests from the valid station plus two for each of the two outer ones make six.
    EXPECT_EQ(client().requestCount(), 6u);
    EXPECT_EQ(cards.m_bag[0].station, 0);
    EXPECT_EQ(list.refreshed.size(), 2u);
    for (const int slot : cards.m_heroid) {
        EXPECT_EQ(slot, 0);
    }
}

TEST_F(CatalogueRulesTest, BuyingStaminaTakesFiveGemsAndTellsTheScreens) {
    state().m_myInfo.gem = 12;
    // Starts listening before the purchase. The exact comparison below allows one MoneyChanged and
    // nothing else.
    NotifyLog notes;
    client().buyTili();
    EXPECT_EQ(state().m_myInfo.gem, 7);
    EXPECT_EQ(notes.ids, std::vector<int>{fort::NotifyId::MoneyChanged});
    EXPECT_EQ(client().requestCount(), 1u);
}

TEST_F(CatalogueRulesTest, KeepAliveGoesOnlyWhileLoggedIn) {
    state().m_loggedIn = false;
    client().keeplive();
    EXPECT_EQ(client().requestCount(), 0u);
    state().m_loggedIn = true;
    client().keeplive();
    EXPECT_EQ(client().requestCount(), 1u);
}

TEST_F(CatalogueRulesTest, LongTextsAreSentWhole) {
    // The letter "a" needs no escaping, so the expected text can be joined directly. At 3000
    // characters, a builder that cut the text to a short buffer would fail here.
    const std::string chat(3000, 'a');
    client().sendAllianceChat(1, chat);
    const std::string params = client().requests().at(0).params;
    EXPECT_EQ(params, "ctrl=10&chattype=0&chat=" + chat + "&msgnums=42");
}

// The text after "&KEY=" up to the next "&" or the end.
std::string valueOf(const std::string& params, const std::string& key) {
    // The leading "&" keeps a key from matching the tail of a longer one, but it also means the
    // first parameter of a request cannot be found this way.
    const std::size_t at = params.find("&" + key + "=");
    if (at == std::string::npos) {
        return std::string();
    }
    const std::size_t from = at + key.size() + 2;
    // For the last parameter find() gives npos, and the huge count that results makes substr() run
    // to the end of the text.
    return params.substr(from, params.find('&', from) - from);
}

engine::Bytes inflateBase32(const std::string& text) {
    const std::vector<std::uint8_t> packed = DecodeBase32(text);
    engine::Bytes data(4096);
    // uncompress() reads size as the room available and overwrites it with the length produced,
    // hence the resize afterwards. Data that inflates to more than 4096 bytes fails and comes back
    // empty.
    uLongf size = data.size();
    if (uncompress(data.data(), &size, packed.data(), packed.size()) != Z_OK) {
        return {};
    }
    data.resize(size);
    return data;
}

TEST_F(CatalogueRulesTest, TheBattleUploadCarriesTheResultAndLogCompressed) {
    fort::BattleUpload upload;
    for (int i = 0; i < 272; ++i) {
        // The cast wraps at 256, so i = 37 gives 259 and stores 3. The varied bytes would expose a
        // shifted or shortened payload.
        upload.result.push_back(static_cast<std::uint8_t>(i * 7));
    }
    upload.detail = engine::Bytes(12 + 16 * 3, 0x5a);
    upload.detail[0] = 3;
    upload.wall = 4;
    upload.townhall = 1;
    upload.worker = 2;
    upload.mortar = 1;
    upload.gold = 900;
    upload.oil = 800;
    client().addBattleLog(10002, 2, -1, upload);

    const auto queued = client().requests();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].path, "vellum_otherctrl3.php");
    EXPECT_TRUE(queued[0].isPost);
    EXPECT_TRUE(queued[0].journal);
    const std::string& params = queued[0].params;
    const std::string head =
        "ctrl=2&destuid=10002&star=2&offlevel=-1&wall=4&townhall=1&worker=2&mortar=1&gold=900&oil=800&msgnums=42"
        "&clientver=1403210&result=";
    // The plain fields are compared as text, while the two packed ones are unpacked first, so the
    // test does not depend on the exact bytes zlib produces.
    EXPECT_EQ(params.substr(0, head.size()), head);
    EXPECT_EQ(inflateBase32(valueOf(params, "result")), upload.result);
    EXPECT_EQ(inflateBase32(valueOf(params, "detail")), upload.detail);
}

}  // namespace
