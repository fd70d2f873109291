/*
 * Checks how lumen::Progress turns a fraction into the width of its bar. The fixture writes a
 * small sheet of frames, registers it with an ImgMgr through an in-memory table and builds each
 * widget from those frames. The background's width sets the full length and the bar picture's
 * width sets the least, and the tests cover the range between them, values outside it and unusable
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lumen/image/ImgMgr.h"
#include "lumen/widget/Progress.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "support/SheetFixture.h"
#include "support/TempDir.h"

namespace {

class ProgressTest : public testing_support::EngineTest {
protected:
    ProgressTest() {
        testing_support::writeSheet("bars", {{"bar", 20, 10}, {"bar_bk", 200, 12}, {"short_bk", 10, 12}});
        const std::string table = "imgname,plistname,imgfile,format\nbars,bars.plist,bars.png,rgba8888\n";
        // The table has to be loaded before addSpriteFrames, which looks up the sheet by the name
        // in its row.
        images.reloadFromMem(table.data(), table.size());
        images.addSpriteFrames("bars");
    }

    // With the default background the bar may range from 20, its own width, to 200.
    lumen::Progress* make(const char* background = "bar_bk") {
        return lumen::Progress::create(images.getFrame("bar"), images.getFrame(background), {5, 0, 1, 10});
    }

    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState render;
    lumen::ImgMgr images;
};

TEST_F(ProgressTest, BarWidthFollowsTheFractionButNeverNarrowerThanItsPicture) {
    lumen::Progress* progress = make();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->fullWidth(), 200);
    EXPECT_EQ(progress->leastWidth(), 20);
    EXPECT_EQ(progress->anchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(progress->children().front(), progress->background());  // the bar draws over it
    EXPECT_FLOAT_EQ(progress->bar()->contentSize().width, 200);      // created full

    struct Case {
        float asked;
        bool shown;
        float width;
        float kept;
    };
    // Width is the fraction of 200, raised to at least 20: 0.5 gives 100, while 0.01 gives 2 and
    // is drawn as 20 though 0.01 is kept. 1.5 is kept as 1; zero, negative and NaN are kept as 0
    // and hide the bar.
    const Case cases[] = {
        {0.5f, true, 100, 0.5f}, {0.01f, true, 20, 0.01f}, {1.5f, true, 200, 1},   {0, false, 0, 0},
        {0.3f, true, 60, 0.3f},  {-1, false, 0, 0},        {NAN, false, 0, 0},     {1, true, 200, 1},
    };
    for (const Case& c : cases) {
        progress->setProgress(c.asked);
        EXPECT_EQ(progress->bar()->isVisible(), c.shown) << c.asked;
        EXPECT_FLOAT_EQ(progress->progress(), c.kept) << c.asked;
        // A hidden bar's size is left unchecked, since only its visibility matters.
        if (c.shown) {
            EXPECT_FLOAT_EQ(progress->bar()->contentSize().width, c.width) << c.asked;
            EXPECT_FLOAT_EQ(progress->bar()->contentSize().height, 10) << c.asked;
        }
    }
}

TEST_F(ProgressTest, ABackgroundNarrowerThanTheBarIsReportedAndTheBarStillMade) {
    testing_support::LogCapture log;
    // The background is 10 wide and the bar 20, so the full width lies below the least one; the
    // least width wins.
    lumen::Progress* progress = make("short_bk");
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(log.contains("[Progress2 init] -- invalid maxWidth")) << log.text();
    EXPECT_FLOAT_EQ(progress->bar()->contentSize().width, 20);
}

TEST_F(ProgressTest, MissingFramesMakeNoBar) {
    testing_support::LogCapture log;
    // Either frame missing is enough to get null instead of a widget.
    EXPECT_EQ(lumen::Progress::create(nullptr, images.getFrame("bar_bk"), {}), nullptr);
    EXPECT_EQ(lumen::Progress::create(images.getFrame("bar"), nullptr, {}), nullptr);
}

}  // namespace
