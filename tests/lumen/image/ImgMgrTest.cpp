/*
 * Feeds an image manager a small CSV table and checks name lookup, sprite sheets added and
 * removed, sprites and batch nodes built from them, and a staged loader stepped by hand. The base
 * fixture writes the assets and loads the table but adds no sheet, so a test begins with known
 * rows and no frames. The staged tests load five more rows, queue their names, start with a target
 * node and a callback, and then call the idle step once per simulated frame. The texture cache and
 * the default pixel format are shared engine state, which the tests read directly to see what the
 * manager did.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/textures/PixelFormat.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/image/PixelFormatWord.h"
#include "support/EngineTest.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "support/SheetFixture.h"
#include "support/TempDir.h"

namespace {

using engine::PixelFormat;

// Besides plain rows the table holds awkward ones: ui spells its format in capitals, splash has no
// plist, gone names files the fixture does not write, the second fx row repeats a name, one row
// has an empty name, and the last stops after two of the four columns.
const std::string kTable =
    "imgname,plistname,imgfile,format\n"
    "fx,fx.plist,fx.png,rgba4444\n"
    "ui,ui.plist,ui.png,RGBA4444\n"
    "splash,,splash.png,rgb565\n"
    "gone,gone.plist,gone.png,rgb888\n"
    "fx,other.plist,other.png,rgb888\n"
    ",nameless.plist,nameless.png,rgb888\n"
    "nofile,nofile.plist\n";

class ImgMgrTest : public testing_support::EngineTest {
protected:
    // The members are constructed before this body runs, so the file roots are in place when the
    // assets are written.
    ImgMgrTest() {
        testing_support::writeSheet("fx", {{"boom", 30, 20}, {"smoke", 12, 8}});
        testing_support::writeSheet("ui", {{"btn_ok", 120, 50}});
        testing_support::writePngAsset("splash.png", *engine::Image::create(64, 32));
        load(kTable);
    }

    void load(const std::string& text) { images.reloadFromMem(text.data(), text.size()); }

    // Declared before images, so the roots and the render state are destroyed after the manager
    // that works under them.
    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState render;
    lumen::ImgMgr images;
};

// An unknown word gives RGBA8888, the same value as the word rgba8888, so the result alone cannot
// tell a fallback from a match. Capitals, an empty word and a trailing space all count as unknown.
TEST(PixelFormatWords, OnlyTheExactLowerCaseWordsNameAFormat) {
    struct Case {
        const char* word;
        PixelFormat format;
    };
    const Case cases[] = {
        {"rgba4444", PixelFormat::RGBA4444}, {"rgb565", PixelFormat::RGB565},     {"rgba8888", PixelFormat::RGBA8888},
        {"rgb888", PixelFormat::RGB888},     {"pvrtc4", PixelFormat::PVRTC4},     {"RGBA4444", PixelFormat::RGBA8888},
        {"", PixelFormat::RGBA8888},         {"rgba4444 ", PixelFormat::RGBA8888}, {"a8", PixelFormat::RGBA8888},
    };
    for (const Case& c : cases) {
        // The quotes make an empty word or a trailing space visible in the failure text.
        EXPECT_EQ(lumen::pixelFormatFromWord(c.word), c.format) << '"' << c.word << '"';
    }
}

TEST_F(ImgMgrTest, FirstRowOfANameWinsAndBadRowsAreSkipped) {
    const auto* fx = images.findInfo("fx");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->plistName, "fx.plist");
    EXPECT_EQ(fx->pixelFormat, PixelFormat::RGBA4444);
    EXPECT_EQ(images.findInfo("ui")->pixelFormat, PixelFormat::RGBA8888);  // capitals are no format word
    EXPECT_EQ(images.findInfo(""), nullptr);
    EXPECT_EQ(images.findInfo("nofile"), nullptr);

    // A second load adds to the table instead of replacing it: later becomes known, while the new
    // fx row is dropped because the name is already taken.
    load("imgname,plistname,imgfile,format\nfx,new.plist,new.png,rgb565\nlater,l.plist,l.png,rgb565\n");
    EXPECT_EQ(images.findInfo("fx")->plistName, "fx.plist");  // kept over a second load
    EXPECT_NE(images.findInfo("later"), nullptr);
}

// Removing a sheet takes its frames and its cached texture but leaves the row, which is why the
// second add can bring boom back. A name without a row passes through both calls and creates no
// frame.
TEST_F(ImgMgrTest, FramesExistOnlyWhileTheirSheetIsAdded) {
    EXPECT_EQ(images.getFrame("boom"), nullptr);
    images.addSpriteFrames("fx");
    engine::SpriteFrame* boom = images.getFrame("boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->rect().size, engine::Size(30, 20));
    EXPECT_EQ(engine::defaultPixelFormat(), PixelFormat::RGBA4444);  // the row's format stays the default
    EXPECT_NE(engine::TextureCache::instance().textureForKey("fx.png"), nullptr);

    images.removeRes("fx");
    EXPECT_EQ(images.getFrame("boom"), nullptr);
    EXPECT_EQ(engine::TextureCache::instance().textureForKey("fx.png"), nullptr);
    images.addSpriteFrames("fx");  // listed again, so it loads again
    EXPECT_NE(images.getFrame("boom"), nullptr);

    images.removeRes("unlisted");
    images.addSpriteFrames("unlisted");
    EXPECT_EQ(images.getFrame("unlisted"), nullptr);
}

TEST_F(ImgMgrTest, AddingASheetTwiceLoadsItOnce) {
    images.addSpriteFrames("fx");
    // The default format serves as a probe. A real load would set it back to the fx row's
    // RGBA4444, so RGB888 surviving the next call shows that nothing was loaded.
    engine::setDefaultPixelFormat(PixelFormat::RGB888);
    images.addSpriteFrames("fx");
    EXPECT_EQ(engine::defaultPixelFormat(), PixelFormat::RGB888);
}

TEST_F(ImgMgrTest, LoadImgPrefersTheFrameThenTheRowsFile) {
    images.addSpriteFrames("fx");
    engine::Sprite* framed = images.loadImg("boom");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->spriteFrame(), images.getFrame("boom"));

    // splash is no frame name, so the sprite comes from the file in its row and has the picture's
    // full size.
    engine::Sprite* single = images.loadImg("splash");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->contentSize(), engine::Size(64, 32));

    testing_support::LogCapture log;
    EXPECT_EQ(images.loadImg("gone"), nullptr);  // listed, but its picture is missing
    EXPECT_EQ(images.loadImg("nothing"), nullptr);
}

// A batch node needs a texture that is already loaded. The call does not load the sheet itself, so
// fx gives null before addSpriteFrames and a node after it.
TEST_F(ImgMgrTest, BatchNodesStandOnTheSheetsTexture) {
    testing_support::LogCapture log;
    EXPECT_EQ(images.addBatchNode("unlisted"), nullptr);
    EXPECT_EQ(images.addBatchNode("fx"), nullptr);  // listed but not loaded
    images.addSpriteFrames("fx");
    engine::SpriteBatchNode* batch = images.addBatchNode("fx");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->texture(), engine::TextureCache::instance().textureForKey("fx.png"));
}

// Five queued sheets, one staged step per frame.
class StagedLoadingTest : public ImgMgrTest {
protected:
    // The base constructor has already loaded its own table, so these rows join it. For i = 1 the
    // row is s1,s1.plist,s1.png,rgba4444 and the sheet holds one frame, s1_frame; the distinct
    // frame names let a lookup tell which sheet is in.
    StagedLoadingTest() {
        std::string table = "imgname,plistname,imgfile,format\n";
        for (int i = 1; i <= 5; ++i) {
            const std::string name = "s" + std::to_string(i);
            testing_support::writeSheet(name, {{name + "_frame", 10, 10}});
            table += name + "," + name + ".plist," + name + ".png,rgba4444\n";
        }
        load(table);
        target = engine::Node::create();
    }

    void queueAll() {
        for (int i = 1; i <= 5; ++i) {
            images.addAsyncImg("s" + std::to_string(i));
        }
    }

    // Records the frame numbers at which the callback ran and the loaded counts it saw.
    void runFrames(int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            // Set before the idle step because the callback runs inside that step and reads it.
            // Numbering restarts at 1 with each call of this method.
            current = frame;
            images.onIdle_Load(1.0f / 60);
        }
    }

    // When nothing is left to load, the callback runs inside this call, and current still holds
    // the last stepped frame, or 0 if none was stepped.
    void start() {
        images.startAsyncLoad(target.get(), [this] {
            calls.push_back(current);
            counts.push_back(images.loadedCount());
        });
    }

    // Keeps the callback's target alive, since the loader is given only the raw pointer.
    engine::RefPtr<engine::Node> target;
    int current = 0;
    std::vector<int> calls;
    std::vector<int> counts;
};

// The fifth image is due at frame 50, so the ten spare frames would reveal a sixth callback at 60.
// Loaded images stay in the queue, hence a length of 5 after loading has ended.
TEST_F(StagedLoadingTest, OneImageEveryTenthFrameWithACallbackAfterEach) {
    queueAll();
    start();
    EXPECT_TRUE(images.isLoading());
    runFrames(60);
    EXPECT_EQ(calls, (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(images.queueLength(), 5);
    EXPECT_FALSE(images.isLoading());
    EXPECT_NE(images.getFrame("s5_frame"), nullptr);
    EXPECT_EQ(engine::defaultPixelFormat(), PixelFormat::RGBA4444);

    // Started again with everything loaded: one call at once.
    start();
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_FALSE(images.isLoading());
}

TEST_F(StagedLoadingTest, TheCallbackRunsBeforeTheImagesFramesAreAdded) {
    images.addAsyncImg("s1");
    // Starts as true so that a callback that is not run at all fails the test too.
    bool frameSeenInCallback = true;
    images.startAsyncLoad(target.get(), [&] { frameSeenInCallback = images.getFrame("s1_frame") != nullptr; });
    runFrames(10);
    EXPECT_FALSE(frameSeenInCallback);
    EXPECT_NE(images.getFrame("s1_frame"), nullptr);
}

TEST_F(StagedLoadingTest, AnEmptyQueueCallsBackAtOnce) {
    start();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(images.isLoading());
}

TEST_F(StagedLoadingTest, BatchNodeOverAStagedTexture) {
    images.addAsyncImg("s1");
    start();
    // Loading has started but no step has run, so the queued image has no texture yet.
    EXPECT_EQ(images.addBatchNode("s1"), nullptr);
    runFrames(10);
    engine::SpriteBatchNode* batch = images.addBatchNode("s1");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->texture(), images.findInfo("s1")->queued->texture());

    // Unloading the sheet leaves the staged texture.
    images.removeRes("s1");
    EXPECT_NE(images.addBatchNode("s1"), nullptr);
}

TEST_F(StagedLoadingTest, AMissingImageIsSettledSoTheBootGoesOn) {
    queueAll();
    // Removed after the constructor wrote it and before loading starts. The failed s3 still counts
    // as loaded, with a null texture, so the counts reach 5 and s4 and s5 get their turn.
    std::filesystem::remove(roots.assets().file("s3.png"));
    testing_support::LogCapture log;
    start();
    runFrames(50);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(images.isLoading());
    EXPECT_TRUE(log.contains("s3.png")) << log.text();
    EXPECT_EQ(images.findInfo("s3")->queued->texture(), nullptr);
}

TEST_F(StagedLoadingTest, AGoneTargetIsNotCalledBack) {
    queueAll();
    start();
    // The target is given up after the start, so the loader must notice that it is gone. The
    // images are still worked through and loading ends, but without callbacks.
    target.reset();
    drain();
    runFrames(50);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(images.isLoading());
}

// The rows survive a release and lose only their link to the queued image. A later start therefore
// behaves as with an empty queue and calls back at once.
TEST_F(StagedLoadingTest, ReleaseEmptiesTheQueue) {
    queueAll();
    images.release();
    EXPECT_EQ(images.queueLength(), 0);
    EXPECT_EQ(images.findInfo("s1")->queued, nullptr);
    start();
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
