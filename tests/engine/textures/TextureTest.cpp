/*
 * Checks Texture itself, without a cache: writing a patch into it, giving it a new picture, and
 * choosing its pixel format. Refusals are checked from both sides, by the return value and by the
 * contents, which must stay as they were.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/textures/ScopedPixelFormat.h"
#include "engine/textures/Texture.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::PixelFormat;
using engine::RefPtr;
using engine::Texture;

RefPtr<Texture> blankTexture(int width, int height) {
    // The returned RefPtr takes its reference before the pool is drained on the way out, so the
    // texture survives and the caller is left as its holder.
    engine::AutoreleasePool pool;
    return RefPtr<Texture>(Texture::create(*Image::create(width, height)));
}

TEST(Texture, SubImageUploadIsRefusedUnlessItFitsWhollyInside) {
    // On an 8x8 texture a patch may touch the far edge, as 4 + 4 = 8 does, but 5 + 4 = 9 is
    // refused whole, not clipped.
    const struct Case {
        int x, y, width, height;
        bool accepted;
    } cases[] = {
        {0, 0, 4, 4, true},    {4, 4, 4, 4, true},   {7, 7, 1, 1, true},  {0, 0, 8, 8, true},
        {5, 0, 4, 1, false},   {0, 5, 1, 4, false},  {-1, 0, 2, 2, false}, {0, -1, 2, 2, false},
        {0, 0, 9, 1, false},   {8, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        // A new clear texture for each case, so the opaque texels counted below come from this
        // patch alone.
        RefPtr<Texture> texture = blankTexture(8, 8);
        const Image patch = *Image::create(c.width, c.height, Color4B(255, 0, 0, 255));
        testing_support::LogCapture log;
        EXPECT_EQ(texture->updateSubImage(patch, c.x, c.y), c.accepted) << c.x << "," << c.y;
        EXPECT_EQ(log.contains("texture upload refused"), !c.accepted) << c.x << "," << c.y;
        int written = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                written += texture->image().pixel(x, y).a == 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(written, c.accepted ? c.width * c.height : 0) << "a refused upload writes nothing";
    }
}

TEST(Texture, ReinitKeepsTheObjectAndARefusedOneKeepsTheContents) {
    RefPtr<Texture> texture = blankTexture(2, 2);
    Texture* const before = texture.get();
    ASSERT_TRUE(texture->initWithImage(testing_support::gradientImage(3, 1), PixelFormat::RGBA4444));
    EXPECT_EQ(texture.get(), before);
    EXPECT_EQ(texture->pixelsWide(), 3);
    EXPECT_EQ(texture->pixelFormat(), PixelFormat::RGBA4444);
    // Three texels at 2 bytes each for RGBA4444, 6 bytes in all.
    EXPECT_EQ(texture->memoryBytes(), 3u * 1 * 2);

    testing_support::LogCapture log;
    // One texel past the largest side, then an empty image; neither may disturb the 3x1 picture.
    EXPECT_FALSE(texture->initWithImage(*Image::create(Texture::kMaxSize + 1, 1)));
    EXPECT_FALSE(texture->initWithImage(Image()));
    EXPECT_EQ(texture->pixelsWide(), 3);
    EXPECT_EQ(texture->image().pixel(2, 0), testing_support::gradientImage(3, 1).pixel(2, 0));
    EXPECT_TRUE(log.contains("texture refused")) << log.text();
}

TEST(Texture, NewTexturesTakeTheDefaultFormatAndTheScopeRestoresIt) {
    engine::AutoreleasePool pool;
    const Image image = *Image::create(1, 1);
    // The checks below rely on this starting default; another test leaving it changed would make
    // them meaningless.
    ASSERT_EQ(engine::defaultPixelFormat(), PixelFormat::RGBA8888);
    {
        const engine::ScopedPixelFormat outer(PixelFormat::RGB565);
        EXPECT_EQ(Texture::create(image)->pixelFormat(), PixelFormat::RGB565);
        {
            const engine::ScopedPixelFormat inner(PixelFormat::RGBA4444);
            EXPECT_EQ(Texture::create(image)->pixelFormat(), PixelFormat::RGBA4444);
        }
        // Leaving the inner scope brings back the outer scope's format, not the program's default,
        // so scopes must end in reverse order.
        EXPECT_EQ(engine::defaultPixelFormat(), PixelFormat::RGB565);
    }
    EXPECT_EQ(engine::defaultPixelFormat(), PixelFormat::RGBA8888);
    // A format passed to create() is used in place of the default.
    EXPECT_EQ(Texture::create(image, PixelFormat::A8)->pixelFormat(), PixelFormat::A8);
}

}  // namespace
