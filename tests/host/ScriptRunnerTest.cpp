// The play-script runner over a recording driver: lines, comments, the
// command table, failures that print one line and go on, strict stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/script/ScriptCommands.h"
#include "host/script/ScriptDriver.h"
#include "host/script/ScriptRunner.h"

namespace {

using host::script::Args;
using host::script::CommandResult;
using host::script::CommandTable;
using host::script::ScriptRunner;

// Writes down what the script asked of the game.
class RecordingDriver : public host::script::ScriptDriver {
public:
    // The frames are counted before the comparison, so the call that reaches endAfterFrames
    // already answers false. The runner takes false as the end of the game.
    bool runFrames(int frames) override {
        calls.push_back("frames " + std::to_string(frames));
        framesRun += frames;
        return framesRun < endAfterFrames;
    }
    void touchDown(engine::Vec2 p) override { calls.push_back(point("down", p)); }
    void touchMove(engine::Vec2 p) override { calls.push_back(point("move", p)); }
    void touchUp(engine::Vec2 p) override { calls.push_back(point("up", p)); }
    // Both fingers go into one entry, so a test sees them as a single call: "two down 380,320 and
    // 580,320".
    void twoFingers(Phase phase, engine::Vec2 a, engine::Vec2 b) override {
        const char* const what = phase == Phase::Down ? "two down" : phase == Phase::Move ? "two move" : "two up";
        calls.push_back(point(what, a) + " " + point("and", b));
    }
    bool pressKey(engine::Key key) override {
        calls.push_back(key == engine::Key::Back ? "key back" : "key menu");
        return true;
    }
    // The reason is filled in even when the drawing succeeds, so a runner that went by the text
    // instead of the returned bool would fail "shot a.png".
    bool drawScene(const std::string& file, std::string& why) override {
        calls.push_back("draw " + file);
        why = "no picture";
        return file != "bad.png";
    }
    std::string describeState() override { return "the state"; }

    // The cast cuts the fraction off, and the expected points rely on it: 389.09 is written as 389
    // and 646.67 as 646.
    static std::string point(const char* what, engine::Vec2 p) {
        return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    std::vector<std::string> calls;
    int framesRun = 0;
    // High enough that the game does not end unless a test lowers it.
    int endAfterFrames = 1 << 30;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() { host::script::addInputCommands(commands); }

    // Returns what the runner returns, the number of commands not done. Each call builds a new
    // runner, but the driver and the printed lines belong to the fixture and pile up, so a test
    // that runs several scripts clears them in between. The "s" is the script's name, which leads
    // each failure line as "s:1:".
    int run(const std::string& text, bool strict = false) {
        ScriptRunner runner(commands, driver, [this](const std::string& line) { printed.push_back(line); }, strict);
        return runner.run(text, "s");
    }

    CommandTable commands;
    RecordingDriver driver;
    std::vector<std::string> printed;
};

TEST_F(ScriptRunnerTest, InputCommandsReachTheDriver) {
    struct Case {
        const char* line;
        std::vector<std::string> calls;
    };
    // Game time runs at 60 frames a second, so "wait 2" is 120 frames and a drag of 0.05 s is 3.
    // The drag moves a third of the way after each frame and lifts where it ended. A wheel notch
    // scales the 200 point spread by 1.1: one step in gives 220, from 370 to 590, and one step out
    // gives 200 / 1.1 = 181.8, from 389 to 570. The pinch to scale 2 grows the half spread from
    // 100 through 133.3 and 166.7 to 200.
    const Case cases[] = {
        {"wait 2", {"frames 120"}},
        {"wait 0.5", {"frames 30"}},
        {"wait 0", {"frames 0"}},
        {"tap 480 320", {"down 480,320", "up 480,320"}},
        {"press 10 20", {"down 10,20"}},
        {"move 11 21", {"move 11,21"}},
        {"release 12 22", {"up 12,22"}},
        {"drag 0 0 30 60 0.05", {"down 0,0", "frames 1", "move 10,20", "frames 1", "move 20,40", "frames 1",
                                  "move 30,60", "up 30,60"}},
        {"wheel 480 320 1", {"two down 380,320 and 580,320", "two move 370,320 and 590,320",
                             "two up 370,320 and 590,320"}},
        {"wheel 480 320 -1", {"two down 380,320 and 580,320", "two move 389,320 and 570,320",
                              "two up 389,320 and 570,320"}},
        {"pinch 480 300 2 0.05", {"two down 380,300 and 580,300", "frames 1", "two move 346,300 and 613,300",
                                  "frames 1", "two move 313,300 and 646,300", "frames 1",
                                  "two move 280,300 and 680,300", "two up 280,300 and 680,300"}},
        {"key back", {"key back"}},
        {"key menu", {"key menu"}},
        {"shot a.png", {"draw a.png"}},
        {"state", {}},
        {"  wait 1   # a comment after a command", {"frames 60"}},
        {"# only a comment", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        driver.calls.clear();
        EXPECT_EQ(run(c.line), 0);
        EXPECT_EQ(driver.calls, c.calls);
    }
}

TEST_F(ScriptRunnerTest, ACommandThatCannotBeDonePrintsWhyAndTheScriptGoesOn) {
    struct Case {
        const char* line;
        const char* printed;
    };
    // The rows cover the checks in turn: an unknown name, a wrong number of arguments, an argument
    // that is no number, and a number outside its range. "wait 1e9" parses as a number and is
    // refused for its size.
    const Case cases[] = {
        {"jump 1", "s:1: jump: no such command"},
        {"wait", "s:1: wait: wants wait S"},
        {"wait soon", "s:1: wait: S is seconds of game time, 0 to 86400"},
        {"wait -1", "s:1: wait: S is seconds of game time, 0 to 86400"},
        {"wait 1e9", "s:1: wait: S is seconds of game time, 0 to 86400"},
        {"tap x 3", "s:1: tap: X and Y are design points (numbers)"},
        {"move 1 2 3", "s:1: move: wants move X Y"},
        {"key home", "s:1: key: the keys are back and menu"},
        {"wheel 1 2 51", "s:1: wheel: STEPS is wheel notches, -50 to 50 (more: nearer)"},
        {"pinch 1 2 0 1", "s:1: pinch: SCALE is the fingers' spread at the end over the start, 0.1 to 10"},
        {"shot bad.png", "s:1: shot: no picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        printed.clear();
        // The added second line is a command that works, so a result of 1 counts the first line's
        // failure alone.
        EXPECT_EQ(run(std::string(c.line) + "\nwait 1\n"), 1);
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.front(), c.printed);
        EXPECT_EQ(driver.calls.back(), "frames 60") << "the next line still ran";
    }
}

TEST_F(ScriptRunnerTest, AStageNumberOutsideItsRangeIsRefusedBeforeTheGameIsAsked) {
    // The battle commands join the input commands in the same table; the fixture's constructor
    // adds just the latter.
    host::script::addBattleCommands(commands);
    // The highest row lies 1000 below the largest int: 2147483647 - 1000 = 2147482647. The first
    // row refused at the top is therefore 2147482648.
    const char* const row = "defend: N is a defence stage's row, 1 to 2147482647";
    const struct {
        const char* line;
        std::string printed;
    } cases[] = {
        {"defend 0", row},
        {"defend 2147482648", row},  // its stage id would pass the largest int
        {"defend 2147483647", row},
        {"stage 1000", "stage: N is a campaign stage, 1 to 999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        printed.clear();
        EXPECT_EQ(run(c.line), 1);
        EXPECT_EQ(printed, std::vector<std::string>{"s:1: " + c.printed});
        // The calls are not cleared between the cases, so one call made by an earlier line would
        // also show here.
        EXPECT_TRUE(driver.calls.empty());
    }
}

// Both ends of a drag are checked before the finger goes down: "drag 10 10 970 10 0.5" starts on
// the screen, yet not even its touch down is recorded.
TEST_F(ScriptRunnerTest, ATouchOffTheDesignScreenIsRefusedAndTouchesNothing) {
    const char* const lines[] = {"tap -1 320", "press 961 10", "move 5 640.5", "release 480 -0.1",
                                 "drag 10 10 970 10 0.5", "drag -5 10 10 10 0.5"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        printed.clear();
        driver.calls.clear();
        EXPECT_EQ(run(std::string(line) + "\n"), 1);
        ASSERT_EQ(printed.size(), 1u);
        // The start of the line differs with the command and the point, so just the shared part is
        // looked for.
        EXPECT_NE(printed.front().find("is off the design screen (0 to 960 across, 0 to 640 up)"), std::string::npos)
            << printed.front();
        EXPECT_TRUE(driver.calls.empty());
    }
    // The screen's edges are on it; under --strict a touch off it ends the run.
    EXPECT_EQ(run("tap 0 0\ntap 960 640\n"), 0);
    EXPECT_EQ(run("tap 2000 5\nwait 1\n", true), 1);
}

TEST_F(ScriptRunnerTest, TheStatePrintoutStartsOnALineOfItsOwn) {
    EXPECT_EQ(run("state\n"), 0);
    // The heading and the state come as one printed entry with a line break inside, not as two
    // entries.
    EXPECT_EQ(printed, std::vector<std::string>{"state\nthe state"});
}

TEST_F(ScriptRunnerTest, StrictStopsAtTheFirstFailure) {
    // The last wait would add "frames 120"; its absence from the calls shows that the run ended at
    // the second line.
    EXPECT_EQ(run("wait 1\njump\nwait 2\n", true), 1);
    EXPECT_EQ(driver.calls, std::vector<std::string>{"frames 60"});
}

TEST_F(ScriptRunnerTest, TheScriptStopsWhenTheGameEnds) {
    // The first wait brings the count to 60, below 100, and the script goes on. The second brings
    // it to 120, so the driver answers false; that wait counts as not done and the third is not
    // run.
    driver.endAfterFrames = 100;
    EXPECT_EQ(run("wait 1\nwait 1\nwait 1\n"), 1);
    EXPECT_EQ(driver.calls, (std::vector<std::string>{"frames 60", "frames 60"}));
}

TEST_F(ScriptRunnerTest, OneNameMayTakeDifferentCounts) {
    std::vector<std::string> ran;
    // Commands are told apart by name and argument count together, so this one stands beside the
    // two-argument move and does not replace it. The arguments leave out the command's name:
    // args[0] + args[3] joins "1" and "4" to "14".
    commands.add("move", 4, "move X1 Y1 X2 Y2", [&ran](host::script::ScriptContext&, const Args& args) {
        ran.push_back(args[0] + args[3]);
        return CommandResult::ok();
    });
    EXPECT_EQ(run("move 1 2 3 4\nmove 5 6\n"), 0);
    EXPECT_EQ(ran, std::vector<std::string>{"14"});
    EXPECT_EQ(driver.calls, std::vector<std::string>{"move 5,6"});
    printed.clear();
    EXPECT_EQ(run("move 1\n"), 1);
    // When no count fits, the usages of all forms of the name are joined with "or", in the order
    // they were added.
    EXPECT_EQ(printed.front(), "s:1: move: wants move X Y or move X1 Y1 X2 Y2");
}

}  // namespace
