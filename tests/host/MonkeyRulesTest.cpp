// The monkey's events: play-script lines the commands take, in the mix it
// promises, drawn to the buttons on screen and never onto a box it avoids,
// the same for the same seed.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/script/MonkeyRules.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptDriver.h"
#include "host/script/ScriptRunner.h"

namespace {

using host::script::MonkeyRules;
using host::script::MonkeyView;
using host::script::ShownButton;

// Takes every command and remembers where fingers went down.
class FingerDriver : public host::script::ScriptDriver {
public:
    // Reports success at once without running a frame, so thousands of waits cost no time.
    bool runFrames(int) override { return true; }
    void touchDown(engine::Vec2 p) override { downs.push_back(p); }
    void touchMove(engine::Vec2) override {}
    void touchUp(engine::Vec2 p) override { ups.push_back(p); }
    // A pinch counts as two finger downs, one for each finger. Its later phases are not recorded,
    // so ups holds single-finger releases and can be shorter than downs.
    void twoFingers(Phase phase, engine::Vec2 a, engine::Vec2 b) override {
        if (phase == Phase::Down) {
            downs.push_back(a);
            downs.push_back(b);
        }
    }
    bool pressKey(engine::Key) override { return true; }
    bool drawScene(const std::string&, std::string&) override { return true; }
    std::string describeState() override { return ""; }

    std::vector<engine::Vec2> downs;
    std::vector<engine::Vec2> ups;
};

// The box is 80 by 40 around the centre: a button at (593, 207) reaches from 553 to 633 across and
// from 187 to 227 in height.
ShownButton button(const std::string& name, float x, float y) {
    return {name, engine::Vec2(x, y), engine::Rect(x - 40, y - 20, 80, 40)};
}

MonkeyView screenWithButtons() {
    MonkeyView view;
    view.dialogs = {{"Shop", {button("ui_btn_close", 875, 570), button("ui_shop_smallback", 155, 287)}},
                    {"MainUI", {button("ui_main_shop", 890, 70)}}};
    return view;
}

// Counts events, not lines: one event may give several lines, so the result can be longer than
// count. The view stays the same throughout, as if no tap changed the screen.
std::vector<std::string> events(MonkeyRules& rules, const MonkeyView& view, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        for (const std::string& line : rules.nextEvent(view)) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The lines played through the input commands: how many could not be
// done, and where the fingers went.
struct Played {
    int failures = 0;
    std::string firstFailure;
    FingerDriver driver;
};

// Joins the lines into one script and runs it through the real input commands, so a line they
// cannot parse shows up as a failure. The driver in played collects the finger positions on the
// way.
void playLines(const std::vector<std::string>& lines, Played& played) {
    std::ostringstream script;
    for (const std::string& line : lines) {
        script << line << "\n";
    }
    host::script::CommandTable commands;
    host::script::addInputCommands(commands);
    host::script::ScriptRunner runner(
        commands, played.driver,
        [&played](const std::string& line) {
            // Keeps the first message, which the test prints beside the number of failures.
            if (played.firstFailure.empty()) {
                played.firstFailure = line;
            }
        },
        false);
    played.failures = runner.run(script.str(), "monkey");
}

TEST(MonkeyRulesTest, EveryLineIsACommandTheScriptsTake) {
    MonkeyRules rules(3);
    const std::vector<std::string> lines = events(rules, screenWithButtons(), 3000);
    Played played;
    playLines(lines, played);
    EXPECT_EQ(played.failures, 0) << played.firstFailure;
    std::map<std::string, int> kinds;
    for (const std::string& line : lines) {
        // The command is the text before the first space. For a line without one, find gives npos
        // and substr returns the whole line.
        ++kinds[line.substr(0, line.find(' '))];
    }
    for (const char* kind : {"tap", "drag", "press", "release", "wheel", "pinch", "key", "wait"}) {
        EXPECT_GT(kinds[kind], 0) << kind;
    }
    // Seven events in ten are taps, give or take the draw.
    EXPECT_NEAR(kinds["tap"] / 3000.0, 0.70, 0.04);
}

TEST(MonkeyRulesTest, FingersGoMostlyToTheButtonsOnScreen) {
    struct Case {
        const char* what;
        MonkeyView view;
        double onButtons;  // the least share of finger downs on a button's centre
    };
    MonkeyView pointed = screenWithButtons();
    // This centre matches none of the dialog buttons, so a finger down on it is counted for the
    // pointer and not a second time as a button.
    pointed.pointer = button("ui_main_attack", 75, 75);
    const Case cases[] = {
        {"buttons", screenWithButtons(), 0.6},
        {"the tutorial's pointer", pointed, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonkeyRules rules(11);
        Played played;
        playLines(events(rules, c.view, 2000), played);
        const FingerDriver& driver = played.driver;
        int onButton = 0;
        int onPointer = 0;
        for (const engine::Vec2 down : driver.downs) {
            for (const auto& dialog : c.view.dialogs) {
                for (const ShownButton& shown : dialog.buttons) {
                    // An exact comparison that adds 1 or 0: a finger inside the box but off the
                    // centre does not count.
                    onButton += down == shown.centre;
                }
            }
            onPointer += c.view.pointer && down == c.view.pointer->centre;
        }
        // Both fingers of a pinch are in the divisor, which lowers the share. With no finger down
        // at all this is 0/0, not a number, and the check below fails as it should.
        const double share = static_cast<double>(onButton + onPointer) / static_cast<double>(driver.downs.size());
        EXPECT_GT(share, c.onButtons);
        if (c.view.pointer) {
            EXPECT_GT(onPointer, onButton) << "the pointer draws the finger most";
        }
    }
}

TEST(MonkeyRulesTest, NoFingerLandsOnABoxToAvoid) {
    MonkeyView view = screenWithButtons();
    // Placed in front of the other dialogs, so that front() on the next line finds msg_ok. Its
    // neighbour msg_cancel stays free to be touched.
    view.dialogs.insert(view.dialogs.begin(), {"MsgUI_break", {button("msg_ok", 593, 207), button("msg_cancel", 323, 207)}});
    view.avoid = {view.dialogs.front().buttons.front().box};
    MonkeyRules rules(5);
    Played played;
    playLines(events(rules, view, 3000), played);
    const FingerDriver& driver = played.driver;
    // Without a single finger down the loops below would pass having checked nothing.
    ASSERT_FALSE(driver.downs.empty());
    // Releases are checked as well, since a drag can start outside the box and end in it. Points
    // passed on the way are not recorded and so not checked.
    for (const auto* fingers : {&driver.downs, &driver.ups}) {
        for (const engine::Vec2 at : *fingers) {
            EXPECT_FALSE(view.avoid.front().contains(at)) << at.x << ", " << at.y;
        }
    }
}

// Each MonkeyRules moves its own draw forward with every event, so the comparison needs three
// fresh objects asked for the same number of events on equal views. The seed is then the one
// difference between them.
TEST(MonkeyRulesTest, OneSeedPlaysOneGame) {
    MonkeyRules first(42);
    MonkeyRules second(42);
    MonkeyRules other(43);
    const std::vector<std::string> a = events(first, screenWithButtons(), 500);
    EXPECT_EQ(events(second, screenWithButtons(), 500), a);
    EXPECT_NE(events(other, screenWithButtons(), 500), a);
}

}  // namespace
