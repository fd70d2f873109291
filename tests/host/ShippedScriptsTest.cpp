// Every shipped play script runs out of the box: against a loopback server
// set up only by the script's own "# server set-up:" lines, as scripts/play
// starts it, not one command fails, nothing is warned of, what the player
// does reaches the server (taps on a screen that is not there fail no
// command), and what it leaves in the folder it ran from lies under shots/,
// which git ignores: a run from the project's folder leaves it clean.
#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"
#include "support/TempDir.h"

namespace {

std::vector<std::filesystem::path> shippedScripts() {
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::sourceDir() + "/data/scripts")) {
        if (entry.path().extension() == ".txt") {
            scripts.push_back(entry.path());
        }
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// Anything the server heard after the start's version check, login and
// first query.
bool playerActed(const std::vector<testing_support::RecordedRequest>& requests) {
    return std::any_of(requests.begin(), requests.end(), [](const testing_support::RecordedRequest& request) {
        const bool start = request.script == "verctrl2.php" || request.script == "vellum_userctrl5.php" ||
                           request.script == "keeplive.php" ||
                           (request.script == "buildingctrl2.php" && request.ctrl == 17);
        return !start;
    });
}

TEST(ShippedScriptsTest, EveryScriptRunsOnTheServerItsHeaderSetsUp) {
    const std::vector<std::filesystem::path> scripts = shippedScripts();
    ASSERT_FALSE(scripts.empty());
    for (const std::filesystem::path& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        testing_support::LoopbackServer server;
        testing_support::TempDir home;
        testing_support::TempDir work;  // where the shots go
        ASSERT_TRUE(server.running());
        Json::Value setUp(Json::objectValue);
        setUp["script"] = host_test::fileText(script.string());
        ASSERT_TRUE(server.control("POST", "setup", setUp)) << "the header is refused";
        const host_test::HostRun run =
            host_test::runHost({"--server", server.baseUrl(), "--home", home.path(), "--script", script.string(),
                                "--strict"},
                               "", work.path());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(host_test::contains(run.output, "done, 0 commands not done")) << run.output;
        EXPECT_TRUE(playerActed(server.requests())) << run.output;
        EXPECT_FALSE(host_test::contains(run.output, "[warning]") || host_test::contains(run.output, "[error]"))
            << run.output;
        for (const auto& left : std::filesystem::directory_iterator(work.path())) {
            EXPECT_EQ(left.path().filename(), "shots") << "left in the folder it ran from";
        }
    }
    const std::string ignored = host_test::fileText(testing_support::sourceDir() + "/.gitignore");
    EXPECT_TRUE(host_test::contains(ignored, "\n/shots/\n")) << ignored;
}

}  // namespace
