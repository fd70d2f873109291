/*
 * Drags a finger over a scroll view and reads back its content offset. A drag has to pass a
 * threshold before the content moves, offsets are held within the range, and a release lets the
 * content glide on until it stops. Other tests cover second fingers, touches handed to the view
 * directly, and offsets that are reached by animation as frames advance.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/ScrollView.h"
#include "engine/touch/TouchDispatcher.h"
#include "support/StageTest.h"
#include "support/TouchDriver.h"

namespace {

using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using testing_support::TouchDriver;

// A 200 x 200 window at (100, 100) onto a 200 x 600 column: offsets run
// from -400 (the top in view) to 0 (the bottom in view).
class ScrollViews : public testing_support::StageTest {
protected:
    ScrollViews() {
        view = ScrollView::create(Size(200, 200));
        view->setDirection(ScrollView::Direction::Vertical);
        view->setInnerSize(Size(200, 600));
        view->setPosition(100, 100);
        view->setTouchEnabled(true);
        stage().addChild(view);
    }
    ScrollView* view = nullptr;
    TouchDriver finger;
};

TEST_F(ScrollViews, TheContentFollowsTheFingerPastTheThresholdWithinItsRange) {
    struct Case {
        std::string title;
        std::vector<Vec2> pixelMoves;  // window pixels, y down
        bool moved;
        float offsetY;
    };
    // Pixels count downwards and offsets upwards, so a move of 15 gives -15. Seven pixels are
    // still within the threshold and eight are past it. The step that passes it applies in full,
    // but earlier ones are lost: 5 then 15 gives -15, not -20. A drag against an edge still counts
    // as moved.
    const std::vector<Case> cases = {
        {"within the threshold", {{0, 5}}, false, 0},
        {"exactly the threshold", {{0, 7}}, false, 0},
        {"past it: the last step applies", {{0, 5}, {0, 15}}, true, -15},
        {"one step past it", {{0, 8}}, true, -8},
        {"every later step applies", {{0, 8}, {0, 100}}, true, -108},
        {"the bottom edge holds", {{0, -50}}, true, 0},
        {"the top edge holds", {{0, 900}}, true, -400},
        {"across the scrolling axis", {{50, 0}}, false, 0},
    };
    for (const Case& c : cases) {
        view->setContentOffset(Vec2());
        finger.press(Vec2(200, 200));
        for (const Vec2& step : c.pixelMoves) {
            finger.moveByPixels(step.x, step.y);
        }
        EXPECT_EQ(view->isTouchMoved(), c.moved) << c.title;
        EXPECT_EQ(view->contentOffset().y, c.offsetY) << c.title;
        // Cancelled, not released, since a release after a drag would set the content gliding.
        finger.cancel();
    }
}

TEST_F(ScrollViews, ATouchOutsideTheViewOrASecondFingerIsRefused) {
    finger.press(Vec2(50, 50));
    EXPECT_FALSE(view->isDragging());
    finger.cancel();
    finger.press(Vec2(150, 150));
    // The view follows the first finger only: the second one's 40 pixels leave the offset at 0,
    // and the first drag goes on.
    TouchDriver second(2);
    second.press(Vec2(160, 160));
    second.moveByPixels(0, 40);
    EXPECT_EQ(view->contentOffset().y, 0);
    EXPECT_TRUE(view->isDragging());
}

TEST_F(ScrollViews, TheSameTouchOfferedTwiceIsOneDragAndAStaleOneDoesNotBlock) {
    view->setTouchEnabled(false);  // driven by hand, as a dialog that embeds it does
    engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
    const Vec2 start = director().designToWindow(Vec2(200, 200));
    touches.beginTouch(1, start);
    engine::Touch touch(1, start);
    EXPECT_TRUE(view->touchBegan(touch));
    // Offering the touch again is accepted but must not start a second drag.
    EXPECT_TRUE(view->touchBegan(touch));
    touch.moveTo(start + Vec2(0, 30));
    view->touchMoved(touch);
    // The same position again adds nothing; counting it twice would give -60.
    view->touchMoved(touch);  // forwarded by a second form
    EXPECT_EQ(view->contentOffset().y, -30);

    // The first finger is lifted without the view hearing of it.
    touches.endTouch(1, start);
    touches.beginTouch(2, start);
    // The view still remembers touch 1, but the dispatcher no longer has it down, so the view must
    // let touch 2 take over.
    EXPECT_TRUE(view->touchBegan(engine::Touch(2, start)));
}

TEST_F(ScrollViews, AReleaseGlidesOnAndSlowsDownToAStop) {
    view->setContentOffset(Vec2(0, -200));
    finger.press(Vec2(200, 200));
    finger.moveByPixels(0, 10);
    finger.moveByPixels(0, 10);  // 10 per frame downwards
    finger.release();
    EXPECT_TRUE(view->isMoving());
    float last = view->contentOffset().y;
    ASSERT_EQ(last, -220);  // both moves were past the threshold
    int frames = 0;
    // The cap of 600 frames makes a glide that never stops fail the test instead of hanging it.
    while (view->isMoving() && frames < 600) {
        advance();
        const float now = view->contentOffset().y;
        // Each frame has to move the content on, the one in which the glide ends included.
        EXPECT_LT(now, last);
        last = now;
        ++frames;
    }
    EXPECT_FALSE(view->isMoving());
    EXPECT_GT(frames, 10);
    EXPECT_GE(last, -400);
}

TEST_F(ScrollViews, AnAnimatedOffsetIsReachedInItsTimeAndClamped) {
    struct Spy : engine::Ref, engine::ScrollViewDelegate {
        void scrolled(ScrollView&) override { ++calls; }
        int calls = 0;
    } spy;
    view->setScrollDelegate(&spy);
    // Starting the animation moves nothing yet. It takes 0.15 seconds at an even pace, so half
    // that time gives -150.
    view->setContentOffset(Vec2(0, -300), true);
    EXPECT_EQ(view->contentOffset().y, 0);
    advance(0.075f);
    EXPECT_FLOAT_EQ(view->contentOffset().y, -150);
    advance(0.075f);
    EXPECT_FLOAT_EQ(view->contentOffset().y, -300);
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(spy.calls, 2);

    view->setContentOffset(Vec2(50, -1000));
    // The content is as wide as the view, so x can only be 0.
    EXPECT_EQ(view->contentOffset(), Vec2(0, -400));
    // The spy is a local and the view outlives it, so the view must let go of it first.
    view->setScrollDelegate(nullptr);
}

}  // namespace
