/*
 * Checks how a picture is cut into up to nine pieces around a centre rectangle and laid out at
 * another size, first as plain rectangles and then as drawn pixels. The layout tests compare what
 * NineSlice::compute() returns, piece by piece, with lists written out by hand. A test of sprite
 * frames covers the step from a part of a frame to its place in the texture, including frames
 * stored turned. The last test draws a stretched sprite to a small canvas and follows its size
 * through a change of frame and a new init().
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/sprites/NineSlice.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTest.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"

namespace {

using engine::NineSlice;
using engine::Rect;
using engine::Size;

// Keeps the order of the pieces, since the tests compare lists by position: top row first, left to
// right.
std::vector<Rect> sources(const NineSlice& slice) {
    std::vector<Rect> rects;
    for (const NineSlice::Piece& piece : slice.pieces) {
        rects.push_back(piece.source);
    }
    return rects;
}

std::vector<Rect> destinations(const NineSlice& slice) {
    std::vector<Rect> rects;
    for (const NineSlice::Piece& piece : slice.pieces) {
        rects.push_back(piece.destination);
    }
    return rects;
}

TEST(NineSlice, SplitsAtTheCentreAndStretchesToTheSize) {
    // The centre counts y down from the picture's top, while destinations count y up from the
    // target's bottom. In the uneven case, centre (4, 2, 10, 5) of a 20 x 10 picture leaves
    // borders of 4 left, 6 right, 2 top and 3 bottom. At 40 x 10 the middle column is 40 - 4 - 6 =
    // 30 wide and the top row starts at 10 - 2 = 8.
    const struct Case {
        const char* what;
        Size picture;
        Rect centre;
        Size target;
        std::vector<Rect> destinations;
    } cases[] = {
        {"own size", {30, 30}, {10, 10, 10, 10}, {30, 30},
         {{0, 20, 10, 10}, {10, 20, 10, 10}, {20, 20, 10, 10},
          {0, 10, 10, 10}, {10, 10, 10, 10}, {20, 10, 10, 10},
          {0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 10, 10}}},
        {"stretched", {30, 30}, {10, 10, 10, 10}, {100, 40},
         {{0, 30, 10, 10}, {10, 30, 80, 10}, {90, 30, 10, 10},
          {0, 10, 10, 20}, {10, 10, 80, 20}, {90, 10, 10, 20},
          {0, 0, 10, 10}, {10, 0, 80, 10}, {90, 0, 10, 10}}},
        {"uneven borders", {20, 10}, {4, 2, 10, 5}, {40, 10},
         {{0, 8, 4, 2}, {4, 8, 30, 2}, {34, 8, 6, 2},
          {0, 3, 4, 5}, {4, 3, 30, 5}, {34, 3, 6, 5},
          {0, 0, 4, 3}, {4, 0, 30, 3}, {34, 0, 6, 3}}},
        {"narrower than the borders", {30, 30}, {10, 10, 10, 10}, {12, 30},
         {{0, 20, 6, 10}, {6, 20, 6, 10},
          {0, 10, 6, 10}, {6, 10, 6, 10},
          {0, 0, 6, 10}, {6, 0, 6, 10}}},
        {"one-pixel centre", {4, 4}, {1, 1, 1, 1}, {10, 6},
         {{0, 5, 1, 1}, {1, 5, 7, 1}, {8, 5, 2, 1},
          {0, 2, 1, 3}, {1, 2, 7, 3}, {8, 2, 2, 3},
          {0, 0, 1, 2}, {1, 0, 7, 2}, {8, 0, 2, 2}}},
        {"zero centre is the middle third", {30, 30}, {}, {60, 30},
         {{0, 20, 10, 10}, {10, 20, 40, 10}, {50, 20, 10, 10},
          {0, 10, 10, 10}, {10, 10, 40, 10}, {50, 10, 10, 10},
          {0, 0, 10, 10}, {10, 0, 40, 10}, {50, 0, 10, 10}}},
        {"centre held inside", {30, 30}, {20, 20, 50, 50}, {40, 40},
         {{0, 20, 20, 20}, {20, 20, 20, 20}, {0, 0, 20, 20}, {20, 0, 20, 20}}},
        {"no size", {30, 30}, {10, 10, 10, 10}, {0, 0}, {}},
    };
    // Pieces without area are left out. At width 12, borders of 10 + 10 shrink to 6 each, the
    // middle column vanishes and six pieces remain. A centre of (20, 20, 50, 50) is cut to the 10
    // x 10 that fits in the picture, so the right and bottom borders are zero and four pieces
    // remain.
    for (const Case& c : cases) {
        EXPECT_EQ(destinations(NineSlice::compute(c.picture, c.centre, c.target)), c.destinations) << c.what;
    }
}

TEST(NineSlice, CutsThePictureTopRowFirst) {
    const NineSlice slice = NineSlice::compute(Size(20, 10), Rect(4, 2, 10, 5), Size(40, 10));
    // Sources count y down from the top. The last column starts at 4 + 10 = 14 and is 20 - 14 = 6
    // wide; the last row starts at 2 + 5 = 7 and is 3 high.
    EXPECT_EQ(sources(slice), (std::vector<Rect>{{0, 0, 4, 2}, {4, 0, 10, 2}, {14, 0, 6, 2},
                                                 {0, 2, 4, 5}, {4, 2, 10, 5}, {14, 2, 6, 5},
                                                 {0, 7, 4, 3}, {4, 7, 10, 3}, {14, 7, 6, 3}}));
}

TEST(SpriteFrame, PartsOfARotatedFrameTurnWithIt) {
    // No texture is needed, as only rectangles are worked out.
    engine::SpriteFrame* plain = engine::SpriteFrame::create(nullptr, Rect(10, 20, 6, 4));
    engine::SpriteFrame* turned = engine::SpriteFrame::create(nullptr, Rect(10, 20, 6, 4), true, {}, Size(6, 4));
    EXPECT_EQ(plain->textureRectOf(Rect(1, 2, 3, 1)), Rect(11, 22, 3, 1));
    // Upright 6 x 4 lies as 4 wide, 6 high; the upright top row is the texture's right column.
    EXPECT_EQ(turned->textureRectOf(Rect(0, 0, 6, 1)), Rect(13, 20, 6, 1));
    // A step right in the upright frame is a step down in the texture, and a step down is a step
    // left. So x is 10 + (4 - 3 - 1) = 10 and y is 20 + 2 = 22, while the size stays as it is
    // upright.
    EXPECT_EQ(turned->textureRectOf(Rect(2, 3, 4, 1)), Rect(10, 22, 4, 1));
}

class Scale9SpriteTest : public testing_support::EngineTest {
protected:
    // Members of the fixture, so both last for the whole test body.
    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState state;
};

TEST_F(Scale9SpriteTest, StretchesToItsContentSizeAndReinitsWithANewFrame) {
    testing_support::writePngAsset("bar.png", testing_support::gradientImage(6, 3));
    engine::Texture* texture = engine::TextureCache::instance().addImage("bar.png");
    // The 6 x 3 sheet holds two frames of 3 x 3 side by side; this is the left one.
    engine::SpriteFrame* bar = engine::SpriteFrame::create(texture, Rect(0, 0, 3, 3));
    engine::Scale9Sprite* nine = engine::Scale9Sprite::create(bar, Rect(1, 1, 1, 1));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->contentSize(), Size(3, 3));
    // Puts the sprite's bottom-left corner at the canvas origin, so canvas and sprite coordinates
    // agree.
    nine->setAnchorPoint(engine::Vec2());
    nine->setContentSize(Size(8, 3));

    std::optional<engine::Canvas> canvas = engine::Canvas::create(8, 3);
    engine::Renderer::render(*nine, *canvas);
    const engine::Image& texels = texture->image();
    // Canvas rows count up from the bottom and image rows down from the top, so canvas row 2 shows
    // image row 0.
    EXPECT_EQ(canvas->pixelAt(0, 2), texels.pixel(0, 0)) << "corner kept";
    // With borders one pixel wide, columns 1 to 6 of the 8 are the single centre column stretched.
    for (int x = 1; x < 7; ++x) {
        EXPECT_EQ(canvas->pixelAt(x, 1), texels.pixel(1, 1)) << "centre stretched, column " << x;
    }
    EXPECT_EQ(canvas->pixelAt(7, 0), texels.pixel(2, 2)) << "corner kept";

    engine::SpriteFrame* other = engine::SpriteFrame::create(texture, Rect(3, 0, 3, 3));
    nine->setSpriteFrame(other);
    EXPECT_EQ(nine->contentSize(), Size(8, 3)) << "a new frame keeps the size";
    EXPECT_EQ(nine->capInsets(), Rect(1, 1, 1, 1));
    // Unlike setSpriteFrame(), init() starts over: the 8 x 3 size is given up for the frame's 3 x
    // 3.
    ASSERT_TRUE(nine->init(bar, Rect(0, 0, 1, 3)));
    EXPECT_EQ(nine->contentSize(), Size(3, 3)) << "re-init takes the frame's size";
    EXPECT_EQ(nine->spriteFrame(), bar);

    testing_support::LogCapture log;
    // Without a frame there is no sprite at all, so callers must check the result for null.
    EXPECT_EQ(engine::Scale9Sprite::create(nullptr, Rect()), nullptr);
    EXPECT_EQ(engine::Scale9Sprite::createWithSpriteFrameName("absent.png", Rect()), nullptr);
    EXPECT_TRUE(log.contains("sprite frame \"absent.png\" missing")) << log.text();
}

}  // namespace
