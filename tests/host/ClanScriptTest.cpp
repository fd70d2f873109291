// Two players meet on one loopback game server, each a client of its own
// (its own platform user id and home folder), taking turns: the first founds
// a clan and writes in its chat; the second, whose founding of a clan of the
// same name the server refuses (its gold comes back), finds the clan in the
// clan ranking, joins, reads the first line, answers and asks for troops;
// the first sees both lines; the player ranking lists both, and the second
// visits the first's base from it. And the shipped clan script, alone, on
// the server its header sets up: what it does reaches the server in order.
#include <gtest/gtest.h>
#include <json/value.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;

// The base both players start with: 200000 gold in a storage and a clan castle.
Json::Value startAs(const std::string& name) {
    Json::Value config(Json::objectValue);
    config["starter_name"] = name;
    config["finished_tutorial"] = true;
    const int base[][7] = {{20101, 44, 44, 0, 0, 0, 0}, {20201, 38, 44, 0, 0, 0, 0},
                           {20601, 50, 44, 200000, 0, 200000, 0}, {30501, 38, 38, 0, 0, 0, 0}};
    for (const auto& building : base) {
        Json::Value entry(Json::arrayValue);
        const int fields = building[3] > 0 ? 7 : 3;
        for (int i = 0; i < fields; ++i) {
            entry.append(building[i]);
        }
        config["starter_base"].append(entry);
    }
    return config;
}

class Player {
public:
    Player(const testing_support::LoopbackServer& server, std::string userId)
        : m_server(server), m_userId(std::move(userId)) {}

    // Plays the script's lines (one command a line); the run's output.
    host_test::HostRun play(const std::vector<std::string>& lines) {
        const std::string script = m_work.path() + "/turn" + std::to_string(++m_turns) + ".txt";
        std::ofstream out(script);
        for (const std::string& line : lines) {
            out << line << "\n";
        }
        out.close();
        return host_test::runHost({"--server", m_server.baseUrl(), "--home", m_home.path(), "--script", script,
                                   "--user-id", m_userId},
                                  "", m_work.path());
    }

private:
    const testing_support::LoopbackServer& m_server;
    std::string m_userId;
    testing_support::TempDir m_home;
    testing_support::TempDir m_work;
    int m_turns = 0;
};

// The last state printout's block of the output (from its "player" line on).
std::string lastState(const std::string& output) {
    const std::size_t at = output.rfind("player    ");
    return at == std::string::npos ? "" : output.substr(at);
}

int numberAfter(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? std::stoi(match[1]) : 0;
}

TEST(ClanScriptTest, TwoPlayersMeetInAClanItsChatAndTheRanking) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());

    ASSERT_TRUE(server.control("POST", "config", startAs("刘备")));
    Player first(server, "first-player");
    const host_test::HostRun founded = first.play({"wait 1", "found 蜀汉 2", "chat 兄弟们好", "state"});
    ASSERT_EQ(founded.exitCode, 0) << founded.output;
    ASSERT_TRUE(contains(founded.output, "done, 0 commands not done")) << founded.output;
    const std::string afterFounding = lastState(founded.output);
    const int clanid = numberAfter(afterFounding, "clan      (\\d+) \"蜀汉\"");
    const int firstUid = numberAfter(afterFounding, "uid (\\d+)\\), level");
    ASSERT_GT(clanid, 0) << afterFounding;
    EXPECT_TRUE(contains(afterFounding, "money     gold 50500/")) << afterFounding;
    EXPECT_TRUE(contains(afterFounding, "emblem 2, 1/50 members, the player is leader")) << afterFounding;
    EXPECT_TRUE(contains(afterFounding, "  刘备: 兄弟们好\n")) << "the server's copy" << afterFounding;

    ASSERT_TRUE(server.control("POST", "config", startAs("关羽")));
    Player second(server, "second-player");
    const host_test::HostRun joined =
        second.play({"wait 1", "found 蜀汉 5", "state", "join " + std::to_string(clanid), "chat 大哥，我来了", "troops",
                     "state"});
    ASSERT_EQ(joined.exitCode, 0) << joined.output;
    EXPECT_TRUE(contains(joined.output, "found: the server refused the founding")) << joined.output;
    EXPECT_TRUE(contains(joined.output, "done, 1 command not done")) << joined.output;
    const std::size_t refusedAt = joined.output.find("player    ");
    ASSERT_NE(refusedAt, std::string::npos);
    EXPECT_TRUE(contains(joined.output.substr(refusedAt, 200), "money     gold 200500/"))
        << "the server's record puts the gold back" << joined.output;
    const std::string afterJoining = lastState(joined.output);
    EXPECT_TRUE(contains(afterJoining, "clan      " + std::to_string(clanid) + " \"蜀汉\"")) << afterJoining;
    EXPECT_TRUE(contains(afterJoining, "the player is member")) << afterJoining;
    EXPECT_TRUE(contains(afterJoining, "  刘备: 兄弟们好\n")) << "the first line read" << afterJoining;
    EXPECT_TRUE(contains(afterJoining, "  关羽: 请支援我一些士兵吧！  (troop request)\n")) << afterJoining;

    const host_test::HostRun read = first.play({"wait 1", "state", "clan", "state", "chat 二弟辛苦", "state"});
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_TRUE(contains(read.output, "emblem 2, its members not asked for yet\n")) << "a login names the clan alone";
    EXPECT_TRUE(contains(read.output, "2/50 members, the player is leader\n")) << read.output;
    EXPECT_TRUE(contains(lastState(read.output), "  刘备: 二弟辛苦\n  关羽: 请支援我一些士兵吧！  (troop request)\n"
                                                 "  关羽: 大哥，我来了\n  刘备: 兄弟们好\n"))
        << read.output;

    const host_test::HostRun ranked = second.play({"wait 1", "ranking", "state"});
    ASSERT_EQ(ranked.exitCode, 0) << ranked.output;
    const std::string ranking = lastState(ranked.output);
    const int firstPlace = numberAfter(ranking, "  (\\d+)\\. 刘备 \\(uid " + std::to_string(firstUid) + "\\)");
    EXPECT_GT(firstPlace, 0) << ranking;
    EXPECT_TRUE(std::regex_search(ranking, std::regex("  \\d+\\. 关羽 \\(uid \\d+\\)"))) << ranking;

    const host_test::HostRun visited = second.play({"wait 1", "visitrank " + std::to_string(firstPlace), "state"});
    ASSERT_EQ(visited.exitCode, 0) << visited.output;
    EXPECT_TRUE(contains(visited.output, "done, 0 commands not done")) << visited.output;
    EXPECT_TRUE(contains(lastState(visited.output), "visiting  刘备 (uid " + std::to_string(firstUid) + ")"))
        << visited.output;
}

// The day's check-in, offered at login over the HUD, takes every touch: the
// commands whose windows it keeps shut say that it is in the way; once the
// gift is taken they open.
TEST(ClanScriptTest, ACommandWhoseWindowTheCheckInKeepsShutNamesIt) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    Json::Value config = startAs("刘备");
    config.removeMember("finished_tutorial");
    config["starter_step"] = 999;  // the tutorial done, the first day's gift waiting
    ASSERT_TRUE(server.control("POST", "config", config));
    Player player(server, "checking-in");
    const host_test::HostRun run = player.play({"wait 2", "clan", "ranking", "checkin", "clan"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "clan: the clan window did not open: CheckUI is on top\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "ranking: the ranking did not open: CheckUI is on top\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "done, 2 commands not done")) << run.output;
}

// The player's acts as the server heard them, one word each, in order.
std::vector<std::string> clanActs(const std::vector<testing_support::RecordedRequest>& requests) {
    std::vector<std::string> acts;
    for (const testing_support::RecordedRequest& request : requests) {
        if (request.script == "clanctrl.php" && request.ctrl == 1) {
            acts.push_back("found " + request.param("clanname") + " " + request.param("clanflag"));
        } else if (request.script == "clanctrl.php" && request.ctrl == 10) {
            acts.push_back("chat " + request.param("chattype") + " " + request.param("chat"));
        } else if (request.script == "rankctrl2.php" && request.ctrl == 2) {
            acts.push_back("ranking");
        } else if (request.script == "warctrl2.php" && request.ctrl == 4) {
            acts.push_back("visit " + request.param("destuid"));
        }
    }
    return acts;
}

TEST(ClanScriptTest, TheShippedScriptFoundsAClanWritesAsksForTroopsAndVisitsTheFirstRanked) {
    testing_support::LoopbackServer server;
    testing_support::TempDir home;
    testing_support::TempDir work;
    ASSERT_TRUE(server.running());
    const std::string script = testing_support::sourceDir() + "/data/scripts/clan.txt";
    Json::Value setUp(Json::objectValue);
    setUp["script"] = host_test::fileText(script);
    ASSERT_TRUE(server.control("POST", "setup", setUp));
    const host_test::HostRun run = host_test::runHost(
        {"--server", server.baseUrl(), "--home", home.path(), "--script", script, "--strict"}, "", work.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "done, 0 commands not done")) << run.output;
    const int top = numberAfter(run.output, "  1\\. [^ ]+ \\(uid (\\d+)\\)");
    ASSERT_GT(top, 0) << run.output;
    EXPECT_EQ(clanActs(server.requests()),
              (std::vector<std::string>{"found 蜀汉 3", "chat 0 兄弟们，随我守城", "chat 1 请支援我一些士兵吧！",
                                        "ranking", "visit " + std::to_string(top)}))
        << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("visiting  [^ ]+ \\(uid " + std::to_string(top) + "\\)")))
        << run.output;
}

}  // namespace
