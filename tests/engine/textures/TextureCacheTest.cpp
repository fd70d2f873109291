/*
 * Checks the shared TextureCache: loading by file name, late decoding, removal, the usage report
 * and reloading. Pictures are written under the fixture's asset root and loaded by name; later
 * loads of that name return the same texture until its entry is removed. A texture from a file has
 * its size at once from the header, while its pixels are decoded at first use or ahead of it.
 * Removing an entry gives up the cache's hold alone, so a texture lives on while something else
 * refers to it.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/textures/ScopedPixelFormat.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/TextureCache.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"

namespace {

using engine::Bytes;
using engine::PixelFormat;
using engine::RefPtr;
using engine::Texture;
using engine::TextureCache;

// Stands in for a resource pack with one picture. Its 5x3 size tells it from the 1x1 file of the
// same name in the asset folder.
class PackedImage : public engine::ResourceProvider {
public:
    std::optional<Bytes> readResource(const std::string& name, const std::string&) override {
        if (name != "packed.png") {
            return std::nullopt;
        }
        return testing_support::pngBytes(testing_support::gradientImage(5, 3));
    }
};

class TextureCacheTest : public ::testing::Test {
protected:
    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState state;
    TextureCache& cache = TextureCache::instance();
};

TEST_F(TextureCacheTest, LoadsOnceByFileNameAskingThePacksFirst) {
    PackedImage pack;
    engine::FileUtils::instance().setResourceProvider(&pack);
    testing_support::writePngAsset("packed.png", testing_support::gradientImage(1, 1));
    Texture* const texture = cache.addImage("packed.png");
    // The provider is a local held by address, so it must be unset before this function ends. That
    // comes before the assertion because a failed ASSERT returns at once and would leave a
    // dangling pointer behind.
    engine::FileUtils::instance().setResourceProvider(nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 5) << "the pack's picture, not the folder's";
    // With the pack gone, a new load would find the 1x1 file, so the same pointer means the cache
    // answered.
    EXPECT_EQ(cache.addImage("packed.png"), texture);
    EXPECT_EQ(cache.textureForKey("packed.png"), texture);
    EXPECT_EQ(cache.keyForTexture(texture), "packed.png");

    testing_support::LogCapture log;
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_TRUE(log.contains("texture not loaded: missing.png")) << log.text();
    // A failed load leaves no entry behind.
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureCacheTest, AFilesTextureKnowsItsSizeAtOnceAndDecodesWhenFirstDrawn) {
    const engine::Image picture = testing_support::gradientImage(6, 4);
    // A PNG ends with an end chunk of 12 bytes, so cutting 20 also takes 8 bytes of what stands
    // before it, while the size in the header can still be read.
    Bytes broken = testing_support::pngBytes(picture);
    broken.resize(broken.size() - 20);  // the header whole, the image data cut
    roots.assets().write("good.png", testing_support::pngBytes(picture));
    roots.assets().write("broken.png", broken);
    for (const bool background : {false, true}) {
        // Empties the cache so that the second round loads afresh instead of getting the first
        // round's textures.
        cache.removeAllTextures();
        Texture* const texture = background ? cache.addImageInBackground("good.png") : cache.addImage("good.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->pixelsWide(), 6);
        EXPECT_EQ(texture->pixelsHigh(), 4);
        EXPECT_EQ(cache.addImage("good.png"), texture);
        // A background load may have finished decoding by now, so the undecoded state can be
        // checked for the direct load alone.
        if (!background) {
            EXPECT_FALSE(texture->isDecoded()) << "nothing inflated before it is drawn";
        }
        // Asking for the image decodes it if needed, and waits for nothing the caller has to
        // arrange.
        EXPECT_EQ(texture->image().data(), picture.data());
        EXPECT_TRUE(texture->isDecoded());

        testing_support::LogCapture log;
        Texture* const failed = background ? cache.addImageInBackground("broken.png") : cache.addImage("broken.png");
        ASSERT_NE(failed, nullptr) << "its header is whole";
        // Pixels that cannot be decoded become a clear picture of the header's size, 6x4, so
        // frames cut from it keep valid rectangles.
        EXPECT_EQ(failed->image().width(), 6) << "clear, at the size its frames were laid out on";
        EXPECT_EQ(failed->image().pixel(3, 2).a, 0);
        EXPECT_TRUE(log.contains("texture pixels not decoded: broken.png")) << log.text();
    }
}

TEST_F(TextureCacheTest, AFilesTextureDecodedAheadGivesThePicturesItWouldHaveDecodedAtFirstUse) {
    const engine::Image picture = testing_support::gradientImage(6, 4);
    Bytes broken = testing_support::pngBytes(picture);
    broken.resize(broken.size() - 20);
    roots.assets().write("good.png", testing_support::pngBytes(picture));
    roots.assets().write("broken.png", broken);
    Texture* const good = cache.addImage("good.png");
    Texture* const failed = cache.addImage("broken.png");
    ASSERT_TRUE(good && failed);
    // Asking twice must do no harm, whether the picture decodes or not.
    for (int twice = 0; twice < 2; ++twice) {
        good->decodeAhead();
        failed->decodeAhead();
    }
    EXPECT_EQ(good->image().data(), picture.data());
    EXPECT_TRUE(good->isDecoded());
    // Capturing starts after decodeAhead(), so the failure has to be logged when the pixels are
    // first used, not while decoding ahead. The message gives the size here, not the file name.
    testing_support::LogCapture log;
    EXPECT_EQ(failed->image().pixel(3, 2).a, 0) << "clear, as at a first use";
    EXPECT_TRUE(log.contains("texture pixels not decoded (6x4)")) << log.text();
    good->decodeAhead();  // decoded already: nothing to do
    EXPECT_EQ(good->image().data(), picture.data());
}

TEST_F(TextureCacheTest, RemovingAnEntryNeverFreesATextureStillHeld) {
    testing_support::writePngAsset("sheet.png", testing_support::gradientImage(4, 4));
    engine::WeakPtr<Texture> watch;
    RefPtr<engine::SpriteFrame> frame;
    {
        // The pool is drained at the end of this block, so references waiting in it do not keep
        // the texture alive and spoil the checks below.
        engine::AutoreleasePool pool;
        Texture* texture = cache.addImage("sheet.png");
        ASSERT_NE(texture, nullptr);
        watch = texture;
        frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2));
    }
    cache.removeTextureForKey("sheet.png");
    EXPECT_EQ(cache.textureForKey("sheet.png"), nullptr);
    ASSERT_TRUE(watch) << "the frame still holds it";
    // The pixels were not asked for before this, so a texture must still be able to give them
    // after its cache entry is gone.
    EXPECT_EQ(frame->texture()->image().pixel(1, 1), testing_support::gradientImage(4, 4).pixel(1, 1));
    frame.reset();
    EXPECT_FALSE(watch) << "freed once the last holder lets go";

    // A new load after the removal is a new texture.
    EXPECT_NE(cache.addImage("sheet.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesThatAreHeld) {
    testing_support::writePngAsset("a.png", testing_support::gradientImage(1, 1));
    testing_support::writePngAsset("b.png", testing_support::gradientImage(1, 1));
    RefPtr<Texture> held = cache.addImage("a.png");
    // The result is not kept, so b.png is held by the cache alone and counts as unused.
    cache.addImage("b.png");
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("a.png"), held.get());
    EXPECT_EQ(cache.textureForKey("b.png"), nullptr);
    // Removing by texture drops the entry even while it is held; the RefPtr keeps the object
    // itself alive.
    cache.removeTexture(held.get());
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, UsageReportListsEveryTextureWithItsFormatAndTheTotal) {
    testing_support::writePngAsset("ui.png", testing_support::gradientImage(64, 32));
    {
        // The default format is taken when the texture is loaded. The scope ends before the
        // report, which must still show RGBA4444: 64 * 32 texels * 2 bytes = 4096 bytes, or 4 KB.
        const engine::ScopedPixelFormat format(PixelFormat::RGBA4444);
        cache.addImage("ui.png");
    }
    testing_support::LogCapture log;
    const std::string report = cache.usageReport();
    EXPECT_NE(report.find("\"ui.png\" rc=1 64x32 RGBA4444 4 KB"), std::string::npos) << report;
    EXPECT_NE(report.find("texture cache: 1 textures, 4 KB"), std::string::npos) << report;
    EXPECT_TRUE(log.contains("texture cache: 1 textures")) << "written to the log";
}

TEST_F(TextureCacheTest, ReloadPutsTheFileBackIntoTheSameObjects) {
    testing_support::writePngAsset("map.png", testing_support::gradientImage(2, 2));
    Texture* const texture = cache.addImage("map.png");
    ASSERT_NE(texture, nullptr);
    // A different size under the same name shows that the file is read again, while the unchanged
    // pointer keeps existing holders valid.
    testing_support::writePngAsset("map.png", testing_support::gradientImage(3, 3));
    cache.reloadAllTextures();
    EXPECT_EQ(cache.textureForKey("map.png"), texture);
    EXPECT_EQ(texture->pixelsWide(), 3);

    roots.assets().write("map.png", "broken");
    testing_support::LogCapture log;
    cache.reloadAllTextures();
    EXPECT_EQ(texture->pixelsWide(), 3) << "a failed reload keeps the pixels";
    EXPECT_TRUE(log.contains("texture not reloaded: map.png")) << log.text();
}

}  // namespace
