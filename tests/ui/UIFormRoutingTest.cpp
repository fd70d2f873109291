#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "ui/UIMgr.h"
#include "ui/UiTestKit.h"

namespace {

using engine::Vec2;
using ui_test::ListFixture;
using ui_test::Log;

// A modal screen form with a list of ten rows at (-100, -100) of the form and
// a button "screen" lying under the list's top row.
class Routing : public ui_test::UiTest {
protected:
    Routing() : screen(form(true)), list(screen, log, Vec2(-100, -100), 10) {
        button(screen, "screen", -100, 0, 200, 50);
    }
    bool dragFlag() const { return UIMgr::getSingleton().dragFlag; }
    // Frames of 10 ms, counted in `millis`.
    void hold(int ms) {
        for (int i = 0; i < ms; i += 10) {
            millis += 10;
            advance(0.01f);
        }
    }

    int millis = 0;
    std::vector<int> at;

    UIForm* screen;
    ListFixture list;
};

TEST_F(Routing, ATapOnARowActivatesTheRowButtonAndNothingOfTheScreen) {
    finger.press(list.rowPoint(0));
    EXPECT_TRUE(list.rowButton(0)->isSelected());
    EXPECT_EQ(screen->selectedItem(), nullptr);
    finger.release();
    EXPECT_EQ(log, (Log{"row 0"}));
}

TEST_F(Routing, AScreenFormWhoseListTookTheTouchSelectsNoneOfItsButtons) {
    // Between the rows' buttons and the screen's, only the list and the screen see it.
    list.rowButton(0)->setEnabled(false);
    finger.press(list.rowPoint(0));
    EXPECT_EQ(screen->selectedItem(), nullptr);
    EXPECT_EQ(screen->state(), UIForm::State::Waiting);
    finger.release();
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, AReleaseAfterTheListScrolledActivatesNothing) {
    finger.press(list.rowPoint(1));
    finger.moveByPixels(0, -30);  // up: the list scrolls on
    finger.moveByPixels(0, 25);   // back over the same row
    EXPECT_TRUE(list.table->isTouchMoved());
    finger.release();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(list.rowButton(1)->isSelected());
}

// The row under the finger scrolls out of the list and its cell is reused
// before the finger lifts: the list hears that the touch is over, so the
// finger's next tap (the same touch id, as platforms reuse them) is a tap.
TEST_F(Routing, ARowReusedUnderAMovingFingerLeavesTheNextTapATap) {
    finger.press(list.rowPoint(0));
    for (int step = 0; step < 12; ++step) {
        finger.moveByPixels(0, -30);  // up and out of the list's top edge
    }
    ASSERT_EQ(list.table->cellAtIndex(0), nullptr) << "row 0's cell went back for reuse";
    EXPECT_FALSE(list.table->isDragging());
    finger.release();
    std::size_t shown = 1;
    while (shown < 10 && !list.rowButton(shown)) {
        ++shown;
    }
    ASSERT_LT(shown, 10u);
    finger.tap(list.rowButton(shown)->convertToWorldSpace(Vec2(100, 25)));
    EXPECT_EQ(log, (Log{"row " + std::to_string(shown)}));
}

TEST_F(Routing, TheDragFlagIsSetPastTwentyViewPixelsOnEitherAxis) {
    struct Case {
        const char* title;
        Vec2 pixels;
        bool flag;
    };
    const Case cases[] = {
        {"20 across", {20, 0}, false},   {"21 across", {21, 0}, true},  {"20.9 down", {0, 20.9f}, false},
        {"-21 down", {0, -21}, true},    {"20 and 20", {20, 20}, false},
    };
    list.count = 3;  // the rows fit: the finger moves, the list does not
    list.table->reloadData();
    for (const Case& c : cases) {
        finger.press(list.rowPoint(0));
        EXPECT_FALSE(dragFlag()) << c.title;
        finger.moveByPixels(c.pixels.x, c.pixels.y);
        EXPECT_EQ(dragFlag(), c.flag) << c.title;
        finger.cancel();
    }
}

TEST_F(Routing, HoldingARepeatingButtonRepeatsAt700ThenShorterSteps) {
    UIForm* const panel = form(false);
    screen->clearModalForm();
    UIButton* const plus = button(panel, "plus", 300, 200);
    plus->autoRepeat = true;
    plus->setCallback([&](engine::MenuItem*) { at.push_back(millis); });
    finger.press(onForm(panel, 310, 210));
    hold(1000);
    finger.release();
    EXPECT_EQ(at, (std::vector<int>{700, 850, 990, 1000}));  // the last one is the release

    at.clear();
    millis = 0;
    finger.press(onForm(panel, 310, 210));
    hold(800);
    finger.cancel();
    hold(200);
    EXPECT_EQ(at, (std::vector<int>{700}));
}

TEST_F(Routing, ARepeatingRowStopsRepeatingOnceTheFingerDrags) {
    list.autoRepeat = true;
    list.count = 3;  // the rows fit: the finger moves, the list does not
    list.table->reloadData();
    list.onRow = [&](std::size_t) { at.push_back(millis); };
    finger.press(list.rowPoint(0));
    hold(800);
    finger.moveByPixels(0, -21);
    finger.moveByPixels(0, 21);
    hold(700);
    finger.release();
    EXPECT_EQ(at, (std::vector<int>{700, 1500}));  // the release still activates: the list did not scroll
}

TEST_F(Routing, OverlappingButtonsPressTheLaterOneAndTheFirstMoveSwitchesToTheEarlier) {
    UIForm* const panel = form(false);
    screen->clearModalForm();
    button(panel, "under", 0, 0);
    button(panel, "over", 20, 0);
    finger.press(onForm(panel, 30, 10));
    EXPECT_EQ(static_cast<UIButton*>(panel->selectedItem())->getFrame(), panel->buttons[1]->getFrame());
    finger.moveByPixels(1, 0);
    finger.release();
    EXPECT_EQ(log, (Log{"under"}));
}

TEST_F(Routing, AFormReachedOnlyAsADelegateForwardsToTheLayersItsOwnLastTouchMarked) {
    // The screen's own last touch landed on the list (beside the rows'
    // buttons): its mark for the list is set.
    list.rowButton(0)->setEnabled(false);
    finger.press(list.rowPoint(0));
    finger.cancel();
    list.delegateToScreen = true;
    list.table->reloadData();
    // Rows now also forward to the screen, which forwards to the list again;
    // the list sees one drag all the same.
    const float before = list.table->contentOffset().y;
    finger.press(list.rowPoint(1));
    finger.moveByPixels(0, -40);
    EXPECT_FLOAT_EQ(list.table->contentOffset().y, before + 40 * engine::Director::instance().scaleY());
    finger.release();
    EXPECT_TRUE(log.empty());
}

}  // namespace
