/*
 * Checks how the notice lines scroll and fade. Each addNote writes into the next line, places it
 * at the bottom and lifts the other lines by 33; after the last line it wraps round to the first.
 * Every line runs its own timing, so the tests add notices at different moments, step the frames
 * with wait, and read position and opacity straight from the lines.
 */
#include <gtest/gtest.h>

#include "app/AppTestKit.h"
#include "engine/base/RefPtr.h"
#include "shell/NotifyUI.h"
#include "ui/UIImgBMFont.h"

namespace {

class NotifyUITest : public app_test::AppTest {
protected:
    NotifyUITest() {
        pastTheTutorial();
        director().setWindowSize(engine::Size(960, 640));
        toasts = NotifyUI::create();
        toasts->setPosition(0, 0);
        stage().addChild(toasts.get());
    }

    float y(int line) const { return toasts->lines[static_cast<std::size_t>(line)]->position().y; }
    int opacity(int line) const { return toasts->lines[static_cast<std::size_t>(line)]->getLabel()->opacity(); }
    void wait(float seconds) {
        // Rounds to whole frames, so 1.5 s becomes 90 steps of 1/60 s.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            advance(1.0f / 60);
        }
    }

    engine::RefPtr<NotifyUI> toasts;
};

TEST_F(NotifyUITest, TheNewestNoticeStandsLowestAndOlderOnesMoveUp) {
    for (int i = 0; i < NotifyUI::kLines; ++i) {
        EXPECT_FLOAT_EQ(y(i), 640 - 33 * (i + 1)) << "line " << i;
    }
    toasts->addNote("粮草不足");
    wait(2);
    toasts->addNote("金币不足");
    EXPECT_FLOAT_EQ(y(0), 640 - 231);
    EXPECT_FLOAT_EQ(y(1), 640 - 264);
    EXPECT_EQ(toasts->lines[0]->getLabel()->getString(), "粮草不足");
    EXPECT_EQ(toasts->lines[1]->getLabel()->getString(), "金币不足");

    // Each keeps its own timing: 3 s shown, then a 1 s fade.
    wait(1.5f);
    // The notices are now 3.5 s and 1.5 s old; the next waits make them 4.5 s and 2.5 s, then 6.5
    // s and 4.5 s.
    EXPECT_LT(opacity(0), 255);
    EXPECT_EQ(opacity(1), 255);
    wait(1.0f);
    EXPECT_EQ(opacity(0), 0);
    EXPECT_EQ(opacity(1), 255);
    wait(2.0f);
    EXPECT_EQ(opacity(1), 0);
}

TEST_F(NotifyUITest, TheNinthNoticeReusesTheFirstLineAndRestartsItsTiming) {
    for (int i = 0; i < NotifyUI::kLines; ++i) {
        toasts->addNote("第" + std::to_string(i + 1));
    }
    wait(3.5f);
    ASSERT_LT(opacity(0), 255);
    toasts->addNote("第9");
    EXPECT_EQ(toasts->nextLine, 1);
    EXPECT_FLOAT_EQ(y(0), 640 - 264);
    EXPECT_EQ(opacity(0), 255);
    EXPECT_EQ(toasts->lines[0]->getLabel()->getString(), "第9");
    // Seven notices came after this one, so it stands at 376 + 231 = 607.
    EXPECT_FLOAT_EQ(y(1), 640 - 264 + 33 * 7) << "lines climb without a bound until reused";
    wait(2.9f);
    EXPECT_EQ(opacity(0), 255);
    wait(1.2f);
    EXPECT_EQ(opacity(0), 0);
}

}  // namespace
