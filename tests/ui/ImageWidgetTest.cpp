/*
 * Checks the geometry of picture widgets: a cropped image, stretched panels, and two kinds of
 * progress bar. Most tests create a widget from blank frames, set a fraction or reload a frame,
 * and then read the rectangle, scale or position of the inner sprites. The widgets differ in what
 * a fraction does: the image cuts its frame, one bar resizes a single sprite, and the three-piece
 * bar scales its middle and moves its right end.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "ui/UIImage.h"
#include "ui/UIStretchImage.h"
#include "ui/UIStretchImage2.h"
#include "ui/UIThreeImage.h"
#include "ui/UIThreeImage2.h"
#include "ui/UiTestKit.h"

namespace {

using engine::Rect;
using engine::Size;
using ui_test::blankFrame;

// A frame at (20, 30) of its sheet, as bars usually are.
engine::SpriteFrame* sheetFrame(float w, float h) {
    // The origin is away from zero so that a crop that ignored it would give a wrong rectangle.
    return engine::SpriteFrame::create(nullptr, Rect(20, 30, w, h));
}

class ImageWidgets : public ui_test::UiTest {};

TEST_F(ImageWidgets, AnImageCropsRelativeToItsFirstFrame) {
    struct Case {
        const char* title;
        float fraction;
        int mode;
        Rect shown;
    };
    // Mode 0 keeps the left part and mode 1 the bottom part. A bottom quarter is 0.25 * 40 = 10
    // high, so it starts at 30 + 40 - 10 = 60; a fraction below 0 counts as 0 and starts at 70.
    const Case cases[] = {
        {"left quarter", 0.25f, 0, {20, 30, 25, 40}},
        {"bottom quarter", 0.25f, 1, {20, 60, 100, 10}},
        {"whole", 1, 1, {20, 30, 100, 40}},
        {"another mode shows nothing", 0.5f, 2, {20, 30, 0, 0}},
        {"past 1 stays within the frame", 1.5f, 0, {20, 30, 100, 40}},
        {"below 0 shows nothing", -0.5f, 1, {20, 70, 100, 0}},
    };
    // One image serves all the cases, so a crop taken from the previous crop instead of the first
    // frame would fail.
    UIImage* const bar = UIImage::create(sheetFrame(100, 40));
    for (const Case& c : cases) {
        bar->setProgress(c.fraction, c.mode);
        EXPECT_EQ(bar->getSprite()->textureRect(), c.shown) << c.title;
    }
    bar->reload(blankFrame(60, 10));
    EXPECT_EQ(bar->getWidth(), 60);
    // The reload does not change the basis of the crop: half is 50 wide, from the first frame's
    // 100, not 30 from the new frame's 60.
    bar->setProgress(0.5f, 0);
    EXPECT_EQ(bar->getSprite()->textureRect(), Rect(20, 30, 50, 40));
    EXPECT_EQ(bar->getWidth(), 50);
}

TEST_F(ImageWidgets, AnImageTakesTheLowByteOfOpacityAndColour) {
    UIImage* const image = UIImage::create(blankFrame(10, 10));
    // The values wrap modulo 256: 456 - 256 = 200, 300 - 256 = 44, and -1 becomes 255.
    image->setOpacity(456);
    image->setColor(300, 128, -1);
    EXPECT_EQ(image->getSprite()->opacity(), 200);
    EXPECT_EQ(image->getSprite()->color(), engine::Color3B(44, 128, 255));
    EXPECT_EQ(image->contentSize(), Size());  // never hit by touches
    EXPECT_EQ(UIImage::create(nullptr), nullptr);
}

TEST_F(ImageWidgets, ABarFollowsItsFractionBetweenTheFrameWidthAndItsMaximum) {
    struct Case {
        float fraction;
        bool shown;
        int width;
        float kept;
    };
    // The width is fraction * 200 but at least the frame's 30, so 0.001, which would give 0.2,
    // shows 30. The fraction is kept clamped to 0..1; at 0 or below the sprite is hidden, yet the
    // bar still reports 200.
    const Case cases[] = {
        {0, false, 200, 0},     {-0.5f, false, 200, 0}, {0.001f, true, 30, 0.001f},
        {0.5f, true, 100, 0.5f}, {1.7f, true, 200, 1},
    };
    UIThreeImage2* const bar = UIThreeImage2::create(blankFrame(30, 12), 200, Rect(10, 4, 10, 4));
    EXPECT_EQ(bar->minWidth, 30);
    EXPECT_EQ(bar->getHeight(), 12);
    for (const Case& c : cases) {
        bar->chgProgress(c.fraction);
        EXPECT_EQ(bar->sprite->isVisible(), c.shown) << c.fraction;
        EXPECT_EQ(bar->getWidth(), c.width) << c.fraction;
        EXPECT_FLOAT_EQ(bar->progress, c.kept) << c.fraction;
    }
    // Only the height follows the new frame. The minimum stays 30 although this frame is 40 wide,
    // and the cap rectangle stays too.
    bar->reload(blankFrame(40, 16));
    EXPECT_EQ(bar->getWidth(), 200);
    EXPECT_EQ(bar->getHeight(), 16);
    EXPECT_EQ(bar->minWidth, 30);
    EXPECT_EQ(bar->capRect, Rect(10, 4, 10, 4));
}

TEST_F(ImageWidgets, ABarNarrowerThanItsFrameIsReportedAndKeepsTheFrameWidth) {
    testing_support::LogCapture logged;
    // The bar is still created; half of 20 would be 10, but the frame's 30 wins.
    UIThreeImage2* const bar = UIThreeImage2::create(blankFrame(30, 12), 20, Rect(10, 4, 10, 4));
    EXPECT_TRUE(logged.contains("[UIThreeImage2 init] -- invalid maxWidth"));
    bar->chgProgress(0.5f);
    EXPECT_EQ(bar->getWidth(), 30);
}

TEST_F(ImageWidgets, StretchedPicturesSitTwoPixelsOutside) {
    UIStretchImage2* const panel = UIStretchImage2::create(blankFrame(8, 8), 120, 60);
    EXPECT_EQ(panel->sprite->contentSize(), Size(120, 60));
    EXPECT_EQ(panel->sprite->position(), engine::Vec2(-2, -2));
    EXPECT_EQ(panel->sprite->capInsets(), Rect(1, 1, 1, 1));

    // This variant scales its sprite instead of sizing it: 120 by 60 becomes 128 by 64, which is
    // 16 and 8 times the 8-pixel frame.
    UIStretchImage* const plain = UIStretchImage::create(blankFrame(8, 8), 120, 60);
    EXPECT_FLOAT_EQ(plain->sprite->scaleX(), 128.0f / 8);
    EXPECT_FLOAT_EQ(plain->sprite->scaleY(), 64.0f / 8);
}

TEST_F(ImageWidgets, AThreePieceBarStretchesItsMiddleOverTheSeams) {
    // The ends take 6 + 4 = 10 pixels, which leaves 100 of the 110 to stretch. The middle is one
    // pixel wide, so its scale is its width: 50 plus 8 of overlap. It is placed at 6 - 2 = 4, and
    // the right end at 6 + 50 = 56.
    UIThreeImage* const bar =
        UIThreeImage::create(blankFrame(6, 10), blankFrame(1, 10), blankFrame(4, 10), 110);
    EXPECT_EQ(bar->minWidth, 10);
    bar->chgProgress(0.5f);  // 50 pixels of stretch
    EXPECT_FLOAT_EQ(bar->middle->scaleX(), 58);
    EXPECT_EQ(bar->middle->position(), engine::Vec2(4, 0));
    EXPECT_EQ(bar->right->position(), engine::Vec2(56, 0));
    bar->chgProgress(0);
    EXPECT_FALSE(bar->left->isVisible() || bar->middle->isVisible() || bar->right->isVisible());
    EXPECT_EQ(bar->getHeight(), 10);
}

}  // namespace
