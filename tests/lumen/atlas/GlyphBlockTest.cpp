/*
 * Checks how a glyph picture becomes the block stored in the atlas: light pixels with a black
 * outline and a shadow, in a block 6 pixels larger each way than the cell. Small pictures are
 * built by hand, passed to buildGlyphBlock and compared as text drawings, so a failure shows the
 * shape. trimToHeight is checked separately.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lumen/atlas/GlyphBlock.h"

namespace {

using engine::Color4B;
using engine::Image;

// '.' clear, 'K' opaque black, 'W' a covered pixel, '?' anything else.
std::string art(const Image& image) {
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Color4B p = image.pixel(x, y);
            // The order matters: alpha 0 is tested first, so a clear pixel with a colour is still
            // '.', and black comes before the grey test, which it would also pass.
            rows += p.a == 0 ? '.' : p == Color4B(0, 0, 0, 255) ? 'K' : (p.a == 255 && p.r == p.g && p.g == p.b) ? 'W' : '?';
        }
        rows += '\n';
    }
    return rows;
}

// The size must be positive, because the result of create is used unchecked.
Image glyphWithDot(int w, int h, int x, int y, std::uint8_t coverage) {
    Image glyph = *Image::create(w, h);
    glyph.setPixel(x, y, Color4B(255, 255, 255, coverage));
    return glyph;
}

TEST(GlyphBlock, OutlinesAndShadowsACoveredPixel) {
    // The dot at (1,1) lands at (2,2), as the picture is shifted by one to leave room for the
    // outline. The black 3x3 square around it is repeated one and two pixels further right and
    // down as the shadow, reaching (5,5).
    const Image block = lumen::buildGlyphBlock(glyphWithDot(3, 3, 1, 1, 200), 3, 3);
    EXPECT_EQ(art(block),
              ".........\n"
              ".KKK.....\n"
              ".KWKK....\n"
              ".KKKKK...\n"
              "..KKKK...\n"
              "...KKK...\n"
              ".........\n"
              ".........\n"
              ".........\n");
    EXPECT_EQ(block.pixel(2, 2), Color4B(200, 200, 200, 255)) << "lighter with more coverage";
}

TEST(GlyphBlock, ClearPixelsKeepTheirColourAndCastNothing) {
    Image glyph = *Image::create(2, 1);
    glyph.setPixel(0, 0, Color4B(9, 8, 7, 0));
    const Image block = lumen::buildGlyphBlock(glyph, 2, 1);
    EXPECT_EQ(block.width(), 8);
    EXPECT_EQ(block.height(), 7);
    EXPECT_EQ(block.pixel(1, 1), Color4B(9, 8, 7, 0));
    EXPECT_EQ(art(block).find('K'), std::string::npos);
}

TEST(GlyphBlock, APictureOfAnotherSizeIsReadOnlyWhereItExists) {
    // Rendered again at another size than the cell was made for.
    const struct {
        int pictureW, pictureH, cellW, cellH;
    } cases[] = {{2, 2, 5, 5}, {6, 6, 3, 3}, {0, 0, 4, 4}};
    for (const auto& c : cases) {
        // The empty picture is a default Image, as there are no pixels to create.
        const Image picture = c.pictureW > 0 ? *Image::create(c.pictureW, c.pictureH, Color4B(255, 255, 255, 255)) : Image();
        const Image block = lumen::buildGlyphBlock(picture, c.cellW, c.cellH);
        EXPECT_EQ(block.width(), c.cellW + 6);
        EXPECT_EQ(block.height(), c.cellH + 6);
        const std::string drawn = art(block);
        const auto light = static_cast<int>(std::count(drawn.begin(), drawn.end(), 'W'));
        // The light pixels are the overlap of picture and cell: 4, 9 and 0 here. The count also
        // fails if an outline or shadow covers a light neighbour.
        EXPECT_EQ(light, std::min(c.pictureW, c.cellW) * std::min(c.pictureH, c.cellH)) << drawn;
    }
}

TEST(GlyphBlock, TallPicturesKeepTheirBottomRows) {
    Image tall = *Image::create(2, 37);
    tall.setPixel(0, 3, Color4B(1, 2, 3, 4));
    tall.setPixel(1, 36, Color4B(5, 6, 7, 8));
    // 37 - 34 = 3 rows go from the top, so row 3 becomes row 0 and row 36 becomes row 33. A
    // picture already below the limit keeps its height.
    const Image trimmed = lumen::trimToHeight(tall, 34);
    ASSERT_EQ(trimmed.height(), 34);
    EXPECT_EQ(trimmed.pixel(0, 0), Color4B(1, 2, 3, 4));
    EXPECT_EQ(trimmed.pixel(1, 33), Color4B(5, 6, 7, 8));
    EXPECT_EQ(lumen::trimToHeight(tall, 40).height(), 37);
}

}  // namespace
