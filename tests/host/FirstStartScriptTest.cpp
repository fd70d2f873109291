// The shipped first start against the loopback game server: a new account
// names itself on the creation form and plays the whole tutorial by taps
// alone, in two sittings. The first ends after the second campaign stage;
// the second login resumes there (no creation form, the speech box of step
// 8) and plays to the end and the check-in. What the tutorial sends reaches
// the server in its order, and the base, the hero and the raid stand.
#include <gtest/gtest.h>
#include <json/value.h>

#include <optional>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;
using host_test::HostRun;
using host_test::runHost;
using testing_support::RecordedRequest;

// Where the second sitting starts: the step the first one leaves stored.
const char* const kSecondSitting = "# step 8:";

// What the tutorial did, as the server heard it, in order.
std::vector<std::string> tutorialRequests(const std::vector<RecordedRequest>& requests) {
    std::vector<std::string> done;
    for (const RecordedRequest& request : requests) {
        const std::string& script = request.script;
        const int ctrl = request.ctrl;
        if (script == "otherctrl2.php" && ctrl == 16) {
            done.push_back("step " + request.param("zyval"));
        } else if (script == "buildingctrl3.php" && ctrl == 1) {
            done.push_back("build " + request.param("bid"));
        } else if (script == "buildingctrl3.php" && ctrl == 7) {
            done.push_back("upgrade " + request.param("bid"));
        } else if (script == "buildingctrl2.php" && ctrl == 13) {
            done.push_back("buy gold");
        } else if (script == "vellum_stagectrl.php" && ctrl == 1) {
            done.push_back("stage " + request.param("stage"));
        } else if (script == "warctrl2.php" && ctrl == 3) {
            done.push_back("search " + request.param("destuid"));
        } else if (script == "vellum_otherctrl3.php" && ctrl == 2) {
            done.push_back("raid " + request.param("destuid"));
        } else if (script == "vellum_hero2ctrl2.php" && ctrl == 8) {
            done.push_back("name " + request.param("uname"));
        } else if (script == "vellum_hero2ctrl2.php" && ctrl == 2) {
            done.push_back("appoint " + request.param("bagid"));
        } else if (script == "vellum_hero2ctrl2.php" && ctrl == 9) {
            done.push_back("level " + request.param("bagid"));
        } else if (script == "vellum_hero2ctrl2.php" && ctrl == 1) {
            done.push_back("draw " + request.param("cardtype"));
        } else if (script == "vellum_hero2ctrl2.php" && ctrl == 7) {
            done.push_back("feed " + request.param("bagid1") + " to " + request.param("bagid0"));
        } else if (script == "vellum_activityctrl.php" && ctrl == 2) {
            done.push_back("check-in");
        }
    }
    return done;
}

TEST(FirstStartScriptTest, ANewPlayerPlaysTheTutorialToItsEndInTwoSittings) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    const std::string shipped =
        host_test::fileText(testing_support::sourceDir() + "/data/scripts/first-start.txt");
    const std::size_t split = shipped.find(kSecondSitting);
    ASSERT_NE(split, std::string::npos);
    Json::Value setUp(Json::objectValue);
    setUp["script"] = shipped;
    ASSERT_TRUE(server.control("POST", "setup", setUp));

    testing_support::TempDir scripts;
    scripts.write("first.txt", shipped.substr(0, split) + "state\n");
    scripts.write("second.txt", "wait 2\n" + shipped.substr(split));
    testing_support::TempDir home;
    const std::vector<std::string> player = {"--server", server.baseUrl(), "--home", home.path(), "--strict"};
    std::vector<std::string> arguments = player;
    arguments.insert(arguments.end(), {"--script", scripts.path() + "/first.txt"});
    const HostRun first = runHost(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(contains(first.output, "player    赵子龙 ")) << first.output;
    EXPECT_TRUE(contains(first.output, "tutorial  step 8, sub-step 0")) << first.output;

    arguments = player;
    arguments.insert(arguments.end(), {"--script", scripts.path() + "/second.txt"});
    const HostRun second = runHost(arguments);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(contains(second.output, "tutorial  finished, no button locked")) << second.output;
    EXPECT_TRUE(contains(second.output, "check-in  day 0, days taken: 0\n")) << second.output;
    EXPECT_TRUE(contains(second.output, "slots 1:100021 2:- 3:- 4:- 5:- 6:- 7:-")) << second.output;
    for (const char* built : {"30201 at", "30701 at", "20501 at", "20601 at", "20301 at", "20401 at", "10101 at"}) {
        EXPECT_TRUE(contains(second.output, std::string("  ") + built)) << built << "\n" << second.output;
    }

    // Every step is posted once, in order, each after what completes it.
    const std::vector<std::string> expected = {
        "name 赵子龙", "build 30201", "step 1", "step 2", "step 3", "stage 1", "step 4", "step 5", "step 6",
        "stage 2", "step 7", "step 8", "build 30701", "step 9", "appoint 1", "step 10", "level 1", "level 1",
        "level 1", "step 11", "draw 0", "step 12", "feed 2 to 1", "step 13", "step 14", "search 1512", "step 15",
        "step 16", "raid 1512", "step 17", "build 20501", "step 18", "step 19", "build 20601", "step 20",
        "step 21", "build 20301", "step 22", "step 23", "build 20401", "step 24", "step 25", "buy gold",
        "step 26", "upgrade 20101", "step 27", "build 20201", "step 28", "build 10101", "step 29", "step 999",
        "check-in"};
    EXPECT_EQ(tutorialRequests(server.requests()), expected);
}

}  // namespace
