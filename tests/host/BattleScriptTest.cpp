// The shipped raid-and-replay play script run by the vellum program against
// the loopback game server: the raid is found, fought, reported, listed and
// watched again.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "HostProcess.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;

// The first line holding `what` after the last line starting with `after`.
std::string afterLine(const std::string& output, const std::string& after, const std::string& what) {
    // Searching from the end picks the last such line, so earlier output with the same start is
    // passed over.
    const std::size_t from = output.rfind(after);
    if (from == std::string::npos) {
        return "";
    }
    const std::size_t at = output.find(what, from);
    if (at == std::string::npos) {
        return "";
    }
    // The piece starts at `what`, not at the start of its line: "  destruction 50%" gives
    // "destruction 50%". On a last line without a line break the length wraps to a huge number,
    // and substr stops at the end of the text.
    return output.substr(at, output.find('\n', at) - at);
}
using host_test::runHost;

TEST(BattleScriptTest, TheRaidIsFoughtReportedAndWatchedAgain) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    // The new player's army: a troop housing of soldiers and archers, and a
    // barracks that fields both.
    Json::Value army(Json::objectValue);
    Json::Value buildings(Json::arrayValue);
    // Builds [[30101,32,56],[30202,38,56]]: building id, then x and y.
    for (const auto& [bid, x, y] : {std::tuple{30101, 32, 56}, std::tuple{30202, 38, 56}}) {
        Json::Value building(Json::arrayValue);
        building.append(bid);
        building.append(x);
        building.append(y);
        buildings.append(building);
    }
    army["buildings"] = buildings;
    Json::Value soldiers(Json::arrayValue);
    for (const auto& [unitId, count] : {std::pair{10101, 8}, std::pair{10201, 12}}) {
        Json::Value entry(Json::arrayValue);
        entry.append(unitId);
        entry.append(count);
        soldiers.append(entry);
    }
    Json::Value housings(Json::arrayValue);
    // One level deeper than the buildings: a list of housings, each a list of unit and count
    // pairs. The single housing here gives [[[10101,8],[10201,12]]].
    housings.append(soldiers);
    army["housings"] = housings;
    // The army must be on the server before the program starts, as the script plays with what the
    // server holds.
    ASSERT_TRUE(server.control("POST", "army", army));

    // A new home folder keeps files of earlier runs from affecting this one.
    testing_support::TempDir home;
    const std::string script = testing_support::sourceDir() + "/data/scripts/raid_replay.txt";
    const host_test::HostRun run =
        runHost({"--server", server.baseUrl(), "--home", home.path(), "--script", script, "--strict"});
    // The program's whole output is attached to this and the later checks, since it is the main
    // clue when the script fails.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "done, 0 commands not done")) << run.output;
    EXPECT_TRUE(contains(run.output, "battle    raid against 守城将军 (uid 20001)")) << run.output;
    EXPECT_TRUE(contains(run.output, "battle    replay")) << run.output;
    // The replay, at its end, stands where the raid stood when the player left it.
    EXPECT_EQ(afterLine(run.output, "battle    replay", "destruction"),
              afterLine(run.output, "battle    raid against 守城将军 (uid 20001)\n", "destruction"))
        << run.output;
    // afterLine returns an empty text when it finds nothing, and two empty texts would pass the
    // comparison above. This makes sure there was a destruction line to compare.
    EXPECT_NE(afterLine(run.output, "battle    replay", "destruction"), "") << run.output;

    std::vector<std::string> battle;
    for (const testing_support::RecordedRequest& request : server.requests()) {
        // Other traffic of the session is left out. otherctrl2.php counts only with ctrl 3, so its
        // other uses do not upset the expected list.
        const bool ours = request.script == "warctrl2.php" || request.script == "vellum_otherctrl3.php" ||
                          (request.script == "otherctrl2.php" && request.ctrl == 3);
        if (ours) {
            battle.push_back(request.script + " ctrl=" + std::to_string(request.ctrl));
        }
    }
    // Comparing whole lists fixes the order and the number of requests: one repeated, missing or
    // out of turn fails the test.
    const std::vector<std::string> expected = {"warctrl2.php ctrl=1", "vellum_otherctrl3.php ctrl=2",
                                               "vellum_otherctrl3.php ctrl=1", "otherctrl2.php ctrl=3"};
    EXPECT_EQ(battle, expected) << run.output;
    // These checks run only if the ctrl=2 request is found; the list comparison above is what
    // shows that it was sent. Its destuid must be the uid the raid line printed, 20001.
    for (const testing_support::RecordedRequest& request : server.requests()) {
        if (request.script == "vellum_otherctrl3.php" && request.ctrl == 2) {
            EXPECT_EQ(request.param("destuid"), "20001");
            EXPECT_EQ(request.param("clientver"), "1403210");
            EXPECT_FALSE(request.param("detail").empty());
        }
    }
}

}  // namespace
