// The keyboard commands of a play script: typing into the edit box that has
// the keyboard, the delete key and the return key, with the box's own limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/EditBox.h"
#include "engine/gui/TextInput.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptDriver.h"
#include "host/script/ScriptRunner.h"
#include "support/ScopedRenderState.h"
#include "support/StageTest.h"

namespace {

// The keyboard commands touch no driver.
class NoDriver : public host::script::ScriptDriver {
public:
    // True tells the runner that the game is still going, so no script here is cut short by the
    // driver.
    bool runFrames(int) override { return true; }
    void touchDown(engine::Vec2) override {}
    void touchMove(engine::Vec2) override {}
    void touchUp(engine::Vec2) override {}
    void twoFingers(Phase, engine::Vec2, engine::Vec2) override {}
    bool pressKey(engine::Key) override { return false; }
    bool drawScene(const std::string&, std::string&) override { return false; }
    std::string describeState() override { return ""; }
};

class ScriptTextTest : public testing_support::StageTest {
protected:
    ScriptTextTest() {
        host::script::addTextCommands(commands);
        box = engine::EditBox::create(engine::Size(200, 40), nullptr);
        box->setMaxLength(16);
        stage().addChild(box);
    }
    // This body runs before the base class's destructor, so the box gives up the keyboard ahead of
    // that teardown.
    ~ScriptTextTest() override { box->endEditing(); }

    int run(const std::string& text) {
        host::script::ScriptRunner runner(commands, driver, [this](const std::string& line) { printed.push_back(line); },
                                          false);
        return runner.run(text, "s");
    }

    // Declared first, so it is set up before the other members here and undone after them.
    testing_support::ScopedRenderState renderState;
    host::script::CommandTable commands;
    NoDriver driver;
    engine::EditBox* box = nullptr;
    std::vector<std::string> printed;
};

TEST_F(ScriptTextTest, TypingErasingAndReturnReachTheFocusedBoxAsKeysWould) {
    struct Case {
        const char* script;
        const char* text;  // the box's text afterwards
        bool editing;
    };
    // Counts are in characters, not bytes: 关羽 is six bytes, and "erase 1" leaves 关. Erasing more
    // than there is stops at the empty text, and erase without a number clears the box, since
    // anything left would stand before the 张飞 typed next. Return ends the editing and keeps the
    // text.
    const Case cases[] = {
        {"type 刘备", "刘备", true},
        {"type 刘备\ntype 玄德", "刘备玄德", true},
        {"type 赵 子 龙", "赵 子 龙", true},  // the words of the line, one space between
        {"type 关羽\nerase 1", "关", true},
        {"type 关羽\nerase 5", "", true},
        {"type 张飞翼德\nerase\ntype 张飞", "张飞", true},
        {"type abc\nenter", "abc", false},
        {"type abcdefghijklmnopqrst", "abcdefghijklmnop", true},  // the box takes 16 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The cases share one box, and the one with enter leaves it without the keyboard, so text
        // and focus are set anew each time.
        box->setText("");
        box->beginEditing();
        printed.clear();
        EXPECT_EQ(run(c.script), 0);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(box->isEditing(), c.editing);
    }
    // The printed lines are cleared for each case, so these are the last case's. Text cut from 20
    // characters to 16 is reported, but the command still counts as done and the run returns 0.
    EXPECT_EQ(printed, (std::vector<std::string>{"type: the box holds \"abcdefghijklmnop\" (at most 16 characters)"}));
}

TEST_F(ScriptTextTest, WithoutAFocusedBoxEveryKeyFailsWithOneLine) {
    box->endEditing();
    // The order of the checks shows in the messages: the argument count comes first, so a bare
    // type gets its usage, then the focus, so "erase x" hears of the missing box and not of its
    // bad number.
    EXPECT_EQ(run("type 刘备\nerase\nenter\nerase x\ntype"), 5);
    EXPECT_EQ(box->text(), "");
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(printed[0], "s:1: type: no edit box has the keyboard (tap one first)");
    EXPECT_EQ(printed[3], "s:4: erase: no edit box has the keyboard (tap one first)");
    EXPECT_EQ(printed[4], "s:5: type: wants type TEXT");
    box->beginEditing();
    printed.clear();
    // With the box focused, erase gets as far as checking its number.
    EXPECT_EQ(run("erase -1"), 1);
    EXPECT_EQ(printed, (std::vector<std::string>{"s:1: erase: N is a count of characters, 0 or more"}));
}

}  // namespace
