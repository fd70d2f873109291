// The picture's clear and opaque parts, by blocks, as the drawing faces ask
// for them: a region is clear or opaque only when every block it touches is.
#include "engine/textures/AlphaBlocks.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/textures/Texture.h"
#include "support/ScopedRenderState.h"

namespace {

using engine::AlphaBlocks;
using engine::Color4B;
using engine::Image;
using engine::Rect;

// Three blocks across, two down: opaque, empty, clear with colour (as a
// premultiplied glow's light is); below them half-clear texels.
Image blockPicture() {
    Image image = *Image::create(48, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            const int block = y < 16 ? x / 16 : 3;
            const Color4B colours[] = {Color4B(200, 90, 40, 255), Color4B(0, 0, 0, 0), Color4B(60, 60, 200, 0),
                                       Color4B(90, 90, 90, 128)};
            image.setPixel(x, y, colours[block]);
        }
    }
    return image;
}

TEST(AlphaBlocksTest, ARegionIsJudgedByEveryBlockItTouches) {
    const AlphaBlocks blocks(blockPicture());
    struct Case {
        const char* what;
        Rect region;
        bool clear, clearPremultiplied, opaque;
    } cases[] = {
        {"the opaque block", Rect(0, 0, 16, 16), false, false, true},
        {"the empty block", Rect(16, 0, 16, 16), true, true, false},
        {"a corner inside the empty block", Rect(20, 4, 4, 4), true, true, false},
        {"clear texels with colour", Rect(32, 0, 16, 16), true, false, false},
        {"opaque and empty together", Rect(8, 0, 16, 8), false, false, false},
        {"half-clear texels", Rect(0, 16, 16, 16), false, false, false},
        {"reaching past the picture, inside only the clear block", Rect(40, -5, 20, 10), true, false, false},
        {"the empty block and a fraction of a texel of the opaque one", Rect(15.5f, 0, 16.5f, 16), false, false, false},
        {"wholly outside the picture", Rect(100, 100, 4, 4), false, false, false},
        {"empty", Rect(4, 4, 0, 0), false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blocks.clear(c.region, false), c.clear) << c.what;
        EXPECT_EQ(blocks.clear(c.region, true), c.clearPremultiplied) << c.what;
        EXPECT_EQ(blocks.opaque(c.region), c.opaque) << c.what;
    }
}

// A texture's blocks follow its pixels: a region written into it, and the
// whole picture given anew.
TEST(AlphaBlocksTest, ATexturesBlocksFollowWhatIsWrittenIntoIt) {
    const testing_support::ScopedRenderState state;
    const engine::RefPtr<engine::Texture> texture(engine::Texture::create(blockPicture()));
    ASSERT_TRUE(texture);
    const Rect empty(16, 0, 16, 16);
    ASSERT_TRUE(texture->alphaBlocks().clear(empty, true));

    ASSERT_TRUE(texture->updateSubImage(*Image::create(2, 2, Color4B(1, 2, 3, 255)), 30, 14));
    EXPECT_FALSE(texture->alphaBlocks().clear(empty, false)) << "a written corner";
    EXPECT_TRUE(texture->alphaBlocks().opaque(Rect(0, 0, 16, 16))) << "the block beside it stays";

    ASSERT_TRUE(texture->initWithImage(*Image::create(48, 32, Color4B(5, 5, 5, 255))));
    EXPECT_TRUE(texture->alphaBlocks().opaque(Rect(0, 0, 48, 32)));
}

}  // namespace
