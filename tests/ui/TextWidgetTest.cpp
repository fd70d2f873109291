/*
 * Checks numbers that roll towards a target, first as plain step functions and then inside three
 * text widgets. A widget reads its current number from its text; setNums takes the first step at
 * once and a timer takes the others, one per tick, until the rolling flag drops. The tests advance
 * the clock by one roll interval at a time and compare the texts shown. The widgets differ in how
 * they take the last five steps and in whether an equal number is written again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumen/atlas/MapFont2Mgr.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "ui/RollingNumber.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UILabel.h"
#include "ui/UiTestKit.h"

namespace {

using Texts = std::vector<std::string>;

TEST(RollingNumbers, StepsCloseAFifthOfTheGapAndTheLastFiveDifferently) {
    struct Case {
        int from;
        int to;
        std::vector<int> snapping;
        std::vector<int> byOne;
    };
    // A step is a fifth of the gap, rounded towards zero: from 20 to 100 it is 80 / 5 = 16, giving
    // 36. Once the gap is 5 or less, one function jumps to the target and the other moves by 1.
    // From -10 to -4 the gap of 6 gives one step to -9, and there the two part.
    const std::vector<Case> cases = {
        {0, 100, {20, 36, 48, 58, 66, 72, 77, 81, 84, 87, 89, 91, 92, 93, 94, 95, 100},
         {20, 36, 48, 58, 66, 72, 77, 81, 84, 87, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100}},
        {3, 0, {0}, {2, 1, 0}},
        {-10, -4, {-9, -4}, {-9, -8, -7, -6, -5, -4}},
    };
    for (const Case& c : cases) {
        std::vector<int> snapping;
        std::vector<int> byOne;
        // The limit of 40 turns a step that never arrives into a failed comparison instead of an
        // endless loop.
        for (int n = c.from; n != c.to && snapping.size() < 40; n = snapping.back()) {
            snapping.push_back(rolling::stepSnapping(n, c.to));
        }
        for (int n = c.from; n != c.to && byOne.size() < 40; n = byOne.back()) {
            byOne.push_back(rolling::stepByOne(n, c.to));
        }
        EXPECT_EQ(snapping, c.snapping) << c.from << " to " << c.to;
        EXPECT_EQ(byOne, c.byOne) << c.from << " to " << c.to;
    }
    // A gap wider than 32 bits.
    EXPECT_EQ(rolling::stepSnapping(2147483647, -2147483647 - 1), 2147483647 - 858993459);
}

TEST(RollingNumbers, TheShownNumberIsWhatTheTextStartsWith) {
    // Leading blanks and a sign are accepted, text that does not start with a number gives 0, and
    // a value too large for int stops at the largest int.
    const std::vector<std::pair<std::string, int>> cases = {
        {"1234", 1234}, {"-56金", -56}, {"+7", 7}, {" 8x", 8}, {"金币 9", 0}, {"", 0}, {"99999999999", 2147483647},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(rolling::leadingNumber(text), number) << text;
    }
}

class TextWidgets : public ui_test::UiTest {
protected:
    // A destructor body runs before members and base classes are destroyed, so the font manager
    // goes while renderState and the UI fixture still exist.
    ~TextWidgets() override { lumen::MapFont2Mgr::destroySingleton(); }
    testing_support::ScopedRenderState renderState;
};

TEST_F(TextWidgets, AnAtlasTextRollsOnItsTimerToTheTarget) {
    UIForm* const panel = form(false);
    UIImgBMFont* const gold = panel->addImgBMFont("", 15, 200, 0, 0);
    ASSERT_NE(gold, nullptr);
    // The scale is the requested size over 30: 15 gives 0.5 here, and 30 gives 1.0 in the next
    // test.
    EXPECT_FLOAT_EQ(gold->getLabel()->scale(), 0.5f);
    gold->setString("1000");
    EXPECT_EQ(gold->getLabel()->position().y, -2);
    Texts shown;
    // The first step happens inside the call, so 800 (1000 - 200) is shown before any tick.
    EXPECT_TRUE(gold->setNums(0));
    shown.push_back(gold->getLabel()->getString());
    // The tick that reaches the target leaves rolling set and the one after it stops the timer,
    // which is why the expected list ends with "0" twice.
    while (gold->rolling && shown.size() < 60) {
        advance(UIImgBMFont::kRollSeconds);
        shown.push_back(gold->getLabel()->getString());
    }
    EXPECT_EQ(shown, (Texts{"800", "640", "512", "410", "328", "263", "211", "169", "136", "109", "88", "71", "57",
                            "46", "37", "30", "24", "20", "16", "13", "11", "9", "8", "7", "6", "5", "0", "0"}));
    EXPECT_FALSE(gold->isScheduled("UIImgBMFont::step"));
}

TEST_F(TextWidgets, ANewTargetWhileRollingTurnsTheRunningStepAround) {
    UIForm* const panel = form(false);
    UIImgBMFont* const gems = panel->addImgBMFont("", 30, 200, 0, 0);
    EXPECT_FLOAT_EQ(gems->getLabel()->scale(), 1.0f);
    gems->setString("0");
    gems->setNums(100);
    advance(UIImgBMFont::kRollSeconds);
    // The call itself showed 20, and the tick added 80 / 5 = 16.
    EXPECT_EQ(gems->getLabel()->getString(), "36");
    // The new target also steps at once: 36 - 36 / 5 = 29. Ticks then give 24, 20 and 16; with two
    // timers the first tick would already show 20.
    EXPECT_TRUE(gems->setNums(0));
    EXPECT_EQ(gems->getLabel()->getString(), "29");
    Texts shown;
    for (int i = 0; i < 3; ++i) {
        advance(UIImgBMFont::kRollSeconds);
        shown.push_back(gems->getLabel()->getString());
    }
    EXPECT_EQ(shown, (Texts{"24", "20", "16"}));  // one step per tick: no second timer

    gems->setString("007");
    // "007" reads as 7, so there is nothing to roll and the result is false, but the text is still
    // rewritten as "7". The image font below keeps "007" in the same case.
    EXPECT_FALSE(gems->setNums(7));
    EXPECT_EQ(gems->getLabel()->getString(), "7");
}

}  // namespace

namespace {

TEST_F(TextWidgets, AnImageFontTextCentresItsHeightAndRollsWithoutRewritingAnEqualNumber) {
    UIForm* const panel = form(false);
    testing_support::LogCapture logged;
    // A font that cannot be found is logged, and the widget still works with its text and
    // position.
    UIImgFont* const centred = panel->addImgFont("unknown_font", 30, 300, 0, 0, 40);
    EXPECT_TRUE(logged.contains("unknown_font"));
    centred->setString("12");
    EXPECT_EQ(centred->getLabel()->position().y, -5);  // (30 - 40) / 2
    // Without the extra height argument nothing is centred, so the 7 set by hand on the next line
    // survives setString.
    UIImgFont* const plain = panel->addImgFont(panel, "unknown_font", 30, 300, 0, 2);
    plain->getLabel()->setPosition(0, 7);
    plain->setString("12");
    EXPECT_EQ(plain->getLabel()->position().y, 7);
    EXPECT_EQ(plain->zOrder(), 2);

    plain->setString("007");
    EXPECT_FALSE(plain->setNums(7));
    EXPECT_EQ(plain->getLabel()->getString(), "007");
    plain->setString("3");
    // A gap of 3 is closed in one jump inside the call; one more tick is needed before rolling
    // clears.
    EXPECT_TRUE(plain->setNums(0));
    EXPECT_EQ(plain->getLabel()->getString(), "0");
    advance(UIImgFont::kRollSeconds);
    EXPECT_FALSE(plain->rolling);
}

TEST_F(TextWidgets, ASystemFontTextRollsTheLastStepsOneByOne) {
    UIForm* const panel = form(false);
    UILabel* const label = panel->addLabel("Arial", 20, 1, 200, 1, 0);
    EXPECT_EQ(label->zOrder(), 1);
    EXPECT_EQ(panel->addLabel("Arial", 20, 0, 0, 0, -1)->zOrder(), -1);
    EXPECT_EQ(label->getLabel()->anchorPoint(), engine::Vec2());
    EXPECT_EQ(label->getLabel()->dimensions(), engine::Size());
    label->setString("3");
    label->setNums(0);
    // setNums has already gone from 3 to 2. The ticks give 1 and 0, and the two after that change
    // nothing.
    Texts shown{label->text};
    for (int i = 0; i < 4; ++i) {
        advance(UILabel::kRollSeconds);
        shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (Texts{"2", "1", "0", "0", "0"}));
    EXPECT_GT(label->getWidth(), 0);
}

}  // namespace
