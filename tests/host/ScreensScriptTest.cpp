// Play scripts that see what is on screen, run by the vellum program against
// the loopback server: the dialogs named top first with their buttons, a
// button pressed by name, the zoom commands, a battle command right after a
// battle, and the monkey, whose printed events play the same game again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;
using host_test::HostRun;

// Runs the script text against a fresh server and home; extra arguments after it.
HostRun play(const std::string& script, const std::vector<std::string>& extra = {},
             testing_support::LoopbackServer* keep = nullptr) {
    testing_support::LoopbackServer own;
    testing_support::LoopbackServer& server = keep ? *keep : own;
    EXPECT_TRUE(server.running());
    EXPECT_TRUE(server.setStarterName("守城人") && server.finishTutorial());
    testing_support::TempDir home;
    const std::string file = home.path() + "/script.txt";
    std::ofstream(file) << script;
    std::vector<std::string> arguments = {"--server", server.baseUrl(), "--home", home.path() + "/home", "--script",
                                          file};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return host_test::runHost(arguments, "", home.path());
}

// The dialog names of each "dialogs" block of the printout, top first.
std::vector<std::vector<std::string>> dialogBlocks(const std::string& output) {
    std::vector<std::vector<std::string>> blocks;
    std::istringstream lines(output);
    bool inBlock = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("dialogs   ", 0) == 0) {
            blocks.emplace_back();
            inBlock = true;
        } else if (inBlock && line.rfind("  ", 0) == 0 && line.rfind("    ", 0) != 0) {
            blocks.back().push_back(line.substr(2));
        } else if (inBlock && line.rfind("    ", 0) != 0) {
            inBlock = false;
        }
    }
    return blocks;
}

std::vector<double> zooms(const std::string& output) {
    std::vector<double> found;
    const std::regex zoom("zoom ([0-9.]+)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), zoom); it != std::sregex_iterator(); ++it) {
        found.push_back(std::atof((*it)[1].str().c_str()));
    }
    return found;
}

TEST(ScreensScriptTest, StateNamesTheDialogsTopFirstAndPressTapsAButtonByName) {
    const HostRun run = play(
        "wait 2\n"
        "press ui_main_shop\n"
        "settle\n"
        "state\n"
        "press ui_nothing_here\n"
        "key back\n"
        "settle\n"
        "state\n"
        "press msg_cancel\n"
        "settle\n"
        "state\n",
        {"--verbose"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::vector<std::string>> blocks = dialogBlocks(run.output);
    ASSERT_EQ(blocks.size(), 3u) << run.output;
    EXPECT_EQ(blocks[0], (std::vector<std::string>{"NotifyUI", "TypeShop", "MainUI"}));
    EXPECT_EQ(blocks[1], (std::vector<std::string>{"MsgUI_break", "NotifyUI", "TypeShop", "MainUI"}));
    EXPECT_EQ(blocks[2], blocks[0]) << "the box's cancel closed it";
    EXPECT_TRUE(contains(run.output, "  TypeShop\n    ui_btn_close at (875, 570)\n    ui_shop_img_001 at (160, 425)\n"))
        << run.output;
    // Two HUD buttons of one picture are told apart.
    EXPECT_TRUE(contains(run.output, "    ui_btn_get at (450, 585)\n    ui_btn_get#2 at (667, 585)\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "press: no button ui_nothing_here on screen (state names them)")) << run.output;
    for (const char* line : {"dialog TypeShop opened", "dialog MsgUI_break opened", "dialog MsgUI_break closed"}) {
        EXPECT_TRUE(contains(run.output, line)) << line << "\n" << run.output;
    }
}

TEST(ScreensScriptTest, TheWheelAndAPinchZoomTheMap) {
    const HostRun run = play(
        "wait 2\nstate\n"
        "wheel 480 320 2\nstate\n"
        "wheel 480 320 -2\nstate\n"
        "pinch 300 300 0.5 0.5\nstate\n"
        "pinch 300 300 1.5 0.2\nstate\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::vector<double> zoom = zooms(run.output);
    ASSERT_EQ(zoom.size(), 5u) << run.output;
    EXPECT_GT(zoom[1], zoom[0]);
    EXPECT_NEAR(zoom[2], zoom[0], 0.011) << "two notches back";
    EXPECT_LT(zoom[3], zoom[2]);
    EXPECT_GT(zoom[4], zoom[3]);
}

// Right after a battle the base is on its way home under a new login: a
// battle command waits for it (the game refuses outings until then), and
// nothing goes with the old session, which the server would end.
TEST(ScreensScriptTest, ABattleCommandRightAfterABattleWaitsForTheBaseToComeHome) {
    testing_support::LoopbackServer server;
    const HostRun run = play(
        "wait 2\n"
        "stage 1\n"
        "visit 20001\n"  // refused: a stage is on
        "surrender\n"
        "settle\n"
        "press score_return\n"
        "visit 20001\n"
        "state\n"
        "home\n",
        {}, &server);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "visit: the own base is not home (a battle, replay or visit is on; home first)"))
        << run.output;
    EXPECT_TRUE(contains(run.output, "done, 1 command not done")) << run.output;
    EXPECT_FALSE(contains(run.output, "message box 131")) << run.output;
    int visits = 0;
    for (const testing_support::RecordedRequest& request : server.requests()) {
        visits += request.script == "warctrl2.php" && request.ctrl == 4;
    }
    EXPECT_EQ(visits, 1);
}

// The events the monkey printed, as a script of their own.
std::string printedEvents(const std::string& output) {
    std::string script;
    const std::regex event("vellum: monkey [0-9]+: (.*)");
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, event)) {
            script += match[1].str() + "\n";
        }
    }
    return script;
}

// What a run ended on: the dialogs of the last state printout and the base.
std::string endOf(const std::string& output) {
    const std::size_t at = output.rfind("dialogs   ");
    const std::size_t buildings = output.rfind("buildings ");
    return at == std::string::npos || buildings == std::string::npos
               ? std::string()
               : output.substr(at, output.find("\nvellum:", at) - at) + "\n" +
                     output.substr(buildings, output.find("army", buildings) - buildings);
}

TEST(ScreensScriptTest, TheMonkeysPrintedEventsPlayTheSameGameAgain) {
    const HostRun monkey = play("wait 2\nmonkey 150 5\nstate\n");
    ASSERT_EQ(monkey.exitCode, 0) << monkey.output;
    const std::string events = printedEvents(monkey.output);
    EXPECT_TRUE(contains(events, "tap ")) << events;
    EXPECT_TRUE(contains(monkey.output, "vellum: monkey 150: ")) << monkey.output;
    const HostRun again = play("wait 2\n" + events + "state\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(endOf(monkey.output), "");
    EXPECT_EQ(endOf(again.output), endOf(monkey.output));
}

}  // namespace
