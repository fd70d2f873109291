// The bar of hit points and build time, and the grey and light flashes.
#include <gtest/gtest.h>

#include "engine/actions/RepeatForever.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "fort/effect/FlashActions.h"
#include "fort/effect/Progress2.h"
#include "lumen/image/ImgMgr.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "support/SheetFixture.h"
#include "support/TempDir.h"

namespace {

// Both members are constructed before the constructor body runs, so the file roots and render
// state are in place when the body writes and loads its sheet. Keep them as members; locals in the
// constructor would end before the test itself starts.
class Progress2Test : public testing_support::EngineTest {
protected:
    Progress2Test() {
        // The tests' numbers come from these sizes: the background is 104 by 24, the two fills are
        // 10 and 14 high, and "narrow" is too slim to hold a bar.
        testing_support::writeSheet("bars2", {{"fill", 20, 10}, {"fill2", 30, 14}, {"back", 104, 24}, {"narrow", 10, 24}});
        const std::string table = "imgname,plistname,imgfile,format\nbars2,bars2.plist,bars2.png,rgba8888\n";
        lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
        images.reloadFromMem(table.data(), table.size());
        // The image manager is a singleton, so "bars2" is dropped before it is added, lest frames
        // from an earlier load be used.
        images.removeRes("bars2");
        images.addSpriteFrames("bars2");
    }

    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState render;
};

TEST_F(Progress2Test, BarWidthFollowsTheFractionInsideItsBackground) {
    fort::Progress2* const bar = fort::Progress2::create("fill", "back", {{5, 0}, {1, 10}});
    ASSERT_NE(bar, nullptr);
    // 104 less a 2 pixel edge on both sides gives 100. The minimum of 20 equals the width of the
    // "fill" frame.
    EXPECT_EQ(bar->getMaxWidth(), 100);
    EXPECT_EQ(bar->getMinWidth(), 20);
    EXPECT_EQ(bar->getBar()->position(), engine::Vec2(2, 7));  // 2 from the left, centred in height
    struct Case {
        float asked;
        bool shown;
        float width;
        float kept;
    };
    // The fraction is held to 0 .. 1 and the width is that fraction of 100, but at least 20. So
    // 0.001 asks for 0.1 pixel and shows 20, while the fraction kept stays 0.001. Zero or less
    // hides the bar instead of drawing the minimum.
    const Case cases[] = {{0.5f, true, 50, 0.5f}, {0.001f, true, 20, 0.001f}, {1.5f, true, 100, 1},
                          {0, false, 0, 0},       {-2, false, 0, 0},          {1, true, 100, 1}};
    for (const Case& c : cases) {
        bar->setProgress(c.asked);
        EXPECT_EQ(bar->getBar()->isVisible(), c.shown) << c.asked;
        EXPECT_FLOAT_EQ(bar->getProgress(), c.kept) << c.asked;
        if (c.shown) {
            EXPECT_FLOAT_EQ(bar->getBar()->contentSize().width, c.width) << c.asked;
        }
    }
    // Another bar frame keeps the width and is centred anew; a hidden bar stays hidden.
    bar->setProgress(0.5f);
    bar->chgImg("fill2");
    EXPECT_FLOAT_EQ(bar->getBar()->contentSize().width, 50);
    // The new height is 14, so the bar sits at (24 - 14) / 2 = 5, where the 10 high frame sat at
    // 7.
    EXPECT_EQ(bar->getBar()->position(), engine::Vec2(2, 5));
    bar->setProgress(0);
    bar->chgImg("fill");
    EXPECT_FALSE(bar->getBar()->isVisible());
    // A missing frame leaves the bar as it was.
    testing_support::LogCapture log;
    bar->chgImg("nothing");
    EXPECT_EQ(bar->getBar()->spriteFrame(), lumen::ImgMgr::getSingleton().getFrame("fill"));
    // Opacity goes to both pictures, not to the node.
    bar->setOpacity(100);
    EXPECT_EQ(bar->getBackground()->opacity(), 100);
    EXPECT_EQ(bar->getBar()->opacity(), 100);
    EXPECT_EQ(bar->opacity(), 255);
}

TEST_F(Progress2Test, ANarrowBackgroundIsReportedAndMissingPicturesMakeNoBar) {
    testing_support::LogCapture log;
    fort::Progress2* const bar = fort::Progress2::create("fill", "narrow", {{5, 0}, {1, 10}});
    ASSERT_NE(bar, nullptr);
    // Inside its edges this background leaves 10 - 4 = 6 pixels, less than the minimum of 20. That
    // is logged, yet a bar is still made, and it draws at the minimum width.
    EXPECT_TRUE(log.contains("[Progress2 init] -- invalid maxWidth")) << log.text();
    bar->setProgress(0.1f);
    EXPECT_FLOAT_EQ(bar->getBar()->contentSize().width, 20);
    EXPECT_EQ(fort::Progress2::create("none", "back", {}), nullptr);
    EXPECT_EQ(fort::Progress2::create("fill", "none", {}), nullptr);
}

TEST_F(Progress2Test, FlashesRiseToTheirPeakAtTheMiddleAndReturn) {
    struct Case {
        int from, to;
        float t;
        int level;
    };
    // The level runs straight to the second value at t = 0.5 and back again: at 0.25 it is
    // halfway, 128 + 128 / 2 = 192, and 0.75 gives the same.
    const Case cases[] = {
        {128, 256, 0, 128},   {128, 256, 0.25f, 192}, {128, 256, 0.5f, 255},  // held at 255
        {128, 256, 0.75f, 192}, {128, 256, 1, 128},   {156, 256, 0.5f, 255},
        {90, 90, 0.3f, 90},   {10, -300, 0.5f, 0},    // held to 0 .. 255
    };
    for (const Case& c : cases) {
        fort::Action_GrayFlash* const grey = fort::Action_GrayFlash::create(3.0f, c.from, c.to);
        EXPECT_EQ(grey->levelAt(c.t), c.level) << c.from << "-" << c.to << " at " << c.t;
    }
    engine::Node* const node = engine::Node::create();
    fort::Action_GrayFlash* const grey = fort::Action_GrayFlash::create(3.0f, 128, 256);
    grey->startWithTarget(node);
    grey->update(0.5f);
    EXPECT_EQ(node->color(), engine::Color3B(255, 255, 255));
    // Time steps backwards here on purpose: the level depends on t alone and nothing is added up
    // between updates.
    grey->update(0.25f);
    EXPECT_EQ(node->color(), engine::Color3B(192, 192, 192));
    fort::Action_LightFlash* const light = fort::Action_LightFlash::create(3.0f, 156, 256);
    light->startWithTarget(node);
    light->update(1.0f);
    // At t = 1 the flash is back at its starting level, here applied to the opacity instead of the
    // colour.
    EXPECT_EQ(node->opacity(), 156);
    fort::Action_GrayFlash* const back = grey->reverse();
    EXPECT_EQ(back->fromLevel(), 128);
    // Reversing keeps both ends in place, as the rise and fall mirror each other in time. The 256
    // also shows that the peak is stored as given and held to 255 only when a level is worked out.
    EXPECT_EQ(back->toLevel(), 256);
    EXPECT_FLOAT_EQ(back->duration(), 3.0f);
}

}  // namespace

#include "fort/effect/UnusedEffects.h"

namespace {

TEST(UnusedEffects, AFlierTurnsByTheProjectilesDirectionRule) {
    struct Case {
        int dx, dy, degrees;
    };
    // Angles count from +y towards +x. A negative dy adds 180 to the arctangent of dx / dy: (4,
    // -4) gives -45 + 180 = 135 and (-4, -4) gives 45 + 180 = 225. Results thus go past 180 rather
    // than wrapping, while straight left stays -90.
    const Case cases[] = {{5, 0, 90}, {-5, 0, -90}, {0, 3, 0}, {0, -3, 180}, {4, 4, 45}, {4, -4, 135}, {-4, -4, 225}};
    for (const Case& c : cases) {
        EXPECT_EQ(fort::Flying::directionOf(c.dx, c.dy), c.degrees) << c.dx << "," << c.dy;
    }
    fort::Action_UpDown* const upDown = fort::Action_UpDown::create(0.5f, 7);
    EXPECT_EQ(upDown->reverse()->getAmount(), 7);
    EXPECT_FLOAT_EQ(upDown->reverse()->duration(), 0.5f);
}

}  // namespace
