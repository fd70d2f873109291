// The offline journal through the client: what is written while requests
// wait, the check at start-up, and the replay after "initok".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFixture.h"
#include "fort/net/JournalFiles.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"

namespace {

using fort::HttpClient;
using fort::JournalRecord;
using protocol_test::ClientTest;
using testing_support::LoopbackServer;

// What the boot scene does on "initok": the replay, or the start of the game.
class BootStandIn : public fort::NetListener {
public:
    // Messages are heard only between construction and destruction, so a test creates this before
    // startSession().
    BootStandIn() { fort::NetListenerMgr::getSingleton().addListener(this); }
    ~BootStandIn() override { fort::NetListenerMgr::getSingleton().removeListener(this); }

    bool onProc(const Json::Value& message) override {
        if (message.get("cid", "").asString() == "initok") {
            answers.push_back(HttpClient::getSingleton().onLoginFinished());
        }
        return true;
    }

    std::vector<bool> answers;
};

// Coordinates count from 1 and message numbers from firstNumber: harvests(2, 7) gives x=1 with
// msgnums=7 and x=2 with msgnums=8.
std::vector<JournalRecord> harvests(int count, int firstNumber) {
    std::vector<JournalRecord> records;
    for (int i = 0; i < count; ++i) {
        records.push_back({false, "buildingctrl2.php",
                           "ctrl=4&x=" + std::to_string(i + 1) + "&y=2&restime=60&msgnums=" +
                               std::to_string(firstNumber + i)});
    }
    return records;
}

class JournalTest : public ClientTest {
protected:
    // The message counter starts at 41, so the first numbered request of a test carries
    // msgnums=42.
    JournalTest() { giveCredentials(10001, 77, "h", 41); }

    // Reads the files anew on each call, so tests compare what a later process would find and not
    // what the client holds in memory.
    fort::StoredJournal stored() const { return fort::readJournalFiles(); }
};

TEST_F(JournalTest, JournalledRequestsAreKeptInQueueOrderAndNothingElse) {
    // While paused nothing is sent, so no request can complete and leave the journal before it is
    // read.
    state().m_paused = true;
    client().harvest(1, 1, 10);
    client().findUser();
    client().joinAlliance(3);
    const fort::StoredJournal journal = stored();
    // harvest(1, 1, 10) is stored as x=2 and y=2, one more than each argument. findUser() is left
    // out and uses up no number: joinAlliance() follows 42 with 43.
    EXPECT_EQ(journal.records,
              (std::vector<JournalRecord>{{false, "buildingctrl2.php", "ctrl=4&x=2&y=2&restime=10&msgnums=42"},
                                          {false, "clanctrl.php", "ctrl=2&clanid=3&msgnums=43"}}));
    EXPECT_EQ(journal.count, 2);

    // A request outside the journal never rewrites it.
    roots.writable().write(fort::kJournalFileName, std::string("untouched"));
    // The file now holds text that no journal write would produce, so finding it unchanged shows
    // that neither call touched it.
    client().findUser();
    client().keeplive();
    EXPECT_EQ(roots.writable().read(fort::kJournalFileName), "untouched");
}

TEST_F(JournalTest, AnEarlierJournalStaysInFrontOfNewRequests) {
    const std::vector<JournalRecord> earlier = harvests(2, 7);
    ASSERT_TRUE(fort::writeJournalFiles(earlier));
    state().m_paused = true;
    ASSERT_TRUE(client().load());
    ASSERT_EQ(client().journalState(), HttpClient::kJournalWaiting);
    // The new request takes 42 from the running counter although the stored ones carry 7 and 8.
    // The journal is ordered by queue position, not by number.
    client().joinAlliance(3);  // journalled, not gated
    std::vector<JournalRecord> expected = earlier;
    expected.push_back({false, "clanctrl.php", "ctrl=2&clanid=3&msgnums=42"});
    EXPECT_EQ(stored().records, expected);
    EXPECT_EQ(stored().count, 3);
}

TEST_F(JournalTest, NoJournalMeansOrdinaryJournalling) {
    struct Case {
        // An unset optional means the file is absent, which is a different case from a file that
        // exists and is empty.
        const char* label;
        std::optional<std::string> normal;
        std::optional<std::string> count;
    };
    // The count strings are given an explicit length because they contain null bytes; without it
    // the string would end at the first one.
    const Case cases[] = {
        {"no files", std::nullopt, std::nullopt},
        {"an empty journal", std::string(), std::string("\0\0\0\0", 4)},
        {"a count without records", std::nullopt, std::string("\3\0\0\0", 4)},
        {"only damage", std::string("\xff\xff\xff\xff garbage"), std::string("\2\0\0\0", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case shares the same folder, so the files of the case before must go first. A
        // failed removal just means there was no such file.
        std::remove(roots.writable().file(fort::kJournalFileName).c_str());
        std::remove(roots.writable().file(fort::kJournalCountFileName).c_str());
        if (c.normal) {
            roots.writable().write(fort::kJournalFileName, *c.normal);
        }
        if (c.count) {
            roots.writable().write(fort::kJournalCountFileName, *c.count);
        }
        state().m_paused = true;
        client().resetRequests();
        EXPECT_FALSE(client().load());
        EXPECT_EQ(client().journalState(), HttpClient::kJournalNone);
        EXPECT_EQ(client().requestCount(), 0u);  // the boot scene logs in itself
    }
}

TEST_F(JournalTest, ADamagedJournalIsReplayedUpToTheDamage) {
    // Two whole records come first and the bad bytes follow, so reading has to keep what it
    // decoded before it met the damage.
    engine::Bytes bytes = fort::encodeJournal(harvests(2, 7));
    const engine::Bytes tail = {0, 0, 0, 0, 0xff, 0xff, 0, 0, 'x'};
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    roots.writable().write(fort::kJournalFileName, bytes);
    roots.writable().write(fort::kJournalCountFileName, std::string("\x09\0\0\0", 4));
    state().m_paused = true;
    // The capture starts before load() and onProcLoad(), so it catches the warning whichever of
    // them logs it.
    testing_support::LogCapture log;
    ASSERT_TRUE(client().load());
    client().onProcLoad();
    EXPECT_TRUE(log.contains("damaged record")) << log.text();

    std::vector<std::string> queued;
    for (const auto& node : client().requests()) {
        queued.push_back(node.path + "?" + node.params);
    }
    // The records stand between two logins and keep their stored numbers 7 and 8, although the
    // counter is at 41. The pause keeps all four entries in the queue to be inspected.
    EXPECT_EQ(queued, (std::vector<std::string>{
                          "vellum_userctrl5.php?ctrl=10&upid=1&upuid=player%2Done",
                          "buildingctrl2.php?ctrl=4&x=1&y=2&restime=60&msgnums=7",
                          "buildingctrl2.php?ctrl=4&x=2&y=2&restime=60&msgnums=8",
                          "vellum_userctrl5.php?ctrl=10&upid=1&upuid=player%2Done",
                      }));
    // The total is 2 although the count file says otherwise, so it follows the records that could
    // be decoded.
    EXPECT_EQ(state().m_journalTotal, 2);
    EXPECT_EQ(client().journalState(), HttpClient::kJournalReplayed);
    EXPECT_EQ(stored().records, harvests(2, 7));  // the damage is gone, the records stay
}

class JournalReplayTest : public JournalTest {
protected:
    // Takes back the session that the JournalTest constructor gave, so startSession() has to pass
    // the version check and the login. A test that needs a session at once calls giveCredentials()
    // again.
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "the loopback server did not start";
        ASSERT_TRUE(client().setBaseAddress(server.baseUrl()));
        // A fresh start: no session, the version not yet accepted.
        state().m_myInfo = fort::UserInfo();
        state().m_versionOk = false;
        state().m_loggedIn = false;
        state().m_localUID = 10001;
    }

    LoopbackServer server;
};

TEST_F(JournalReplayTest, CompletedRequestsLeaveTheJournal) {
    giveCredentials(10001, 77, "h", 41);
    client().harvest(1, 1, 10);
    client().getGold(2);
    // No frame has run yet, so neither request can have been completed and both are still on disk.
    EXPECT_EQ(stored().count, 2);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(stored().records.empty());
    EXPECT_EQ(stored().count, 0);
}

TEST_F(JournalReplayTest, TheReplayFollowsInitOkWithFreshCredentialsAndStoredNumbers) {
    // Numbers from 90 on cannot be confused with those of the running counter, so a renumbered
    // record would show.
    const std::vector<JournalRecord> journal = harvests(4, 90);
    ASSERT_TRUE(fort::writeJournalFiles(journal));
    BootStandIn boot;
    protocol_test::MessageLog messages;
    std::vector<std::string> progress;
    client().startSession();
    // runUntil() calls this before each frame, so it also samples the loading text; a text is
    // stored only when it differs from the last one.
    ASSERT_TRUE(runUntil([&] {
        if (progress.empty() || progress.back() != state().m_loadingText) {
            progress.push_back(state().m_loadingText);
        }
        return boot.answers.size() == 2 && client().requestCount() == 0;
    }));

    EXPECT_EQ(boot.answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(client().journalState(), HttpClient::kJournalReplayed);
    EXPECT_EQ(state().m_journalTotal, 4);
    // With four records each completed one adds a quarter: 0 of 4 is 0%, 3 of 4 is 75%. Texts from
    // the login come earlier, so only the last four are compared.
    EXPECT_EQ(std::vector<std::string>(progress.end() - 4, progress.end()),
              (std::vector<std::string>{"update... 0%", "update... 25%", "update... 50%", "update... 75%"}));
    EXPECT_TRUE(stored().records.empty());

    const auto record = server.requests();
    std::vector<std::string> road;
    for (const auto& request : record) {
        road.push_back(request.script + " " + std::to_string(request.ctrl));
    }
    // Version check, login and the ctrl 17 request come first, then the four records, then login
    // and ctrl 17 again. The version is not checked a second time.
    EXPECT_EQ(road, (std::vector<std::string>{
                        "verctrl2.php 3", "vellum_userctrl5.php 10", "buildingctrl2.php 17", "buildingctrl2.php 4",
                        "buildingctrl2.php 4", "buildingctrl2.php 4", "buildingctrl2.php 4",
                        "vellum_userctrl5.php 10", "buildingctrl2.php 17"}));
    // The credentials of the login that found the journal, which the server took.
    const Json::Value* firstLogin = nullptr;
    // The loop runs over all messages instead of stopping at the first "userinfo", so that an
    // "exit" anywhere fails the test. Once set, firstLogin keeps its value.
    for (const Json::Value& message : messages.messages) {
        firstLogin = !firstLogin && message["cid"].asString() == "userinfo" ? &message : firstLogin;
        EXPECT_NE(message["cid"].asString(), "exit");
    }
    ASSERT_NE(firstLogin, nullptr);
    ASSERT_EQ(record.size(), 9u);
    for (std::size_t i = 0; i < journal.size(); ++i) {
        const auto& replayed = record[3 + i];
        EXPECT_EQ(replayed.param("sid"), std::to_string((*firstLogin)["sessionid"].asInt()));
        EXPECT_EQ(replayed.param("handle"), (*firstLogin)["handle"].asString());
        const std::string& raw = replayed.raw;
        // Compares the end of the body with the stored parameters, so the prefix may be new while
        // the record, its number included, must be unchanged: the first one ends in msgnums=90.
        EXPECT_EQ(raw.substr(raw.size() - journal[i].params.size()), journal[i].params);
    }
}

}  // namespace
