// The parts of a picture the card is sent: clear margins left out, opaque
// runs wide enough on their own, one texel of filtering reach kept blended.
#include <gtest/gtest.h>

#include <vector>

#include "engine/image/Image.h"
#include "engine/render/device/DeviceParts.h"
#include "engine/textures/AlphaBlocks.h"

namespace {

using engine::AlphaBlocks;
using engine::Color4B;
using engine::DevicePart;
using engine::DeviceParts;
using engine::Image;
using engine::Rect;

// Columns by alpha: clear left of 16, opaque to 64, half clear to 80.
Image columns() {
    Image image = *Image::create(80, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 80; ++x) {
            image.setPixel(x, y, Color4B(200, 100, 50, x < 16 ? 0 : x < 64 ? 255 : 128));
        }
    }
    return image;
}

// Rows by alpha: opaque, clear from 16, opaque again from 32.
Image rows() {
    Image image = *Image::create(48, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            image.setPixel(x, y, Color4B(10, 200, 90, y >= 16 && y < 32 ? 0 : 255));
        }
    }
    return image;
}

// Regions and parts are in texels, with y counted from the image's top row. In the first case
// filtering reaches one texel across the edges at 16 and 64: a blended strip runs 15 to 17, the
// opaque part 17 to 63, and the blended rest 63 to 80. When 64 is asked for, the run is too
// narrow, so 15 to 80 becomes one blended part 65 wide. Down the rows, the clear band from 16 to
// 32 gives up a texel at either side, leaving 17 to 31 unsent.
TEST(DeviceParts, KeepWhatShowsAndSendWideOpaqueRunsWithoutBlending) {
    const Image across = columns(), down = rows();
    const struct Case {
        const char* what;
        const Image& image;
        Rect region;
        float opaqueWidth;
        std::vector<DevicePart> parts;
    } cases[] = {
        {"the clear margin goes; the opaque body stops a texel short of its neighbours", across, Rect(0, 0, 80, 48), 32,
         {{Rect(15, 0, 2, 48), false}, {Rect(17, 0, 46, 48), true}, {Rect(63, 0, 17, 48), false}}},
        {"an opaque run narrower than asked blends with the rest", across, Rect(0, 0, 80, 48), 64,
         {{Rect(15, 0, 65, 48), false}}},
        {"no opaque parts when blending is wanted", across, Rect(0, 0, 80, 48), 0, {{Rect(15, 0, 65, 48), false}}},
        {"a region inside the body is one opaque part", across, Rect(20, 8, 30, 20), 16, {{Rect(20, 8, 30, 20), true}}},
        {"a wholly clear region sends nothing", across, Rect(0, 0, 14, 48), 16, {}},
        {"a clear band splits the picture, the filter's texel blended on both sides", down, Rect(0, 0, 48, 48), 16,
         {{Rect(0, 0, 48, 15), true},
          {Rect(0, 15, 48, 2), false},
          {Rect(0, 31, 48, 2), false},
          {Rect(0, 33, 48, 15), true}}},
    };
    for (const Case& c : cases) {
        // Starts empty for each case, since the parts come back through this argument and are
        // counted below.
        std::vector<DevicePart> parts;
        const AlphaBlocks blocks(c.image);
        DeviceParts::of(engine::DevicePicture{blocks, c.image.width(), c.image.height(), false}, c.region,
                        c.opaqueWidth, parts);
        // A wrong count ends the test here, because the loop indexes the expected list by the
        // actual part's position. Order counts too: left to right, or top to bottom.
        ASSERT_EQ(parts.size(), c.parts.size()) << c.what;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i], c.parts[i]) << c.what << ": part " << i << " at (" << parts[i].area.minX() << ", "
                                            << parts[i].area.minY() << ") " << parts[i].area.size.width << " x "
                                            << parts[i].area.size.height;
        }
    }
}

}  // namespace
