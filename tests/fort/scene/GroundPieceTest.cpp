/*
 * Checks that a ground picture cut into four pieces draws the same pixels as the uncut picture,
 * and that a piece outside the canvas leaves its texture undecoded. One generated picture is cut
 * by column and row, and each cut becomes a sprite placed where it came from under a common node.
 * That node is scaled, moved and rendered, then either the pixels or the textures' state are
 * checked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "fort/scene/GroundPiece.h"
#include "support/ImageFixtures.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"

namespace {

using engine::Image;
using engine::RefPtr;
using fort::GroundPiece;

// The picture is exactly two pieces wide and two high, as the loops to 2 below expect.
constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr int kPieceWidth = 20;
constexpr int kPieceHeight = 15;

// Every texel differs from its neighbours, so a texel off by one shows.
Image picture() {
    Image image = *Image::create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The casts wrap (x = 39 gives 273, stored as 17), yet neighbours still differ: red
            // steps by 7 along a row, green by 11 down a column.
            image.setPixel(x, y,
                           engine::Color4B(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                                           static_cast<std::uint8_t>(x * y + 3), 255));
        }
    }
    return image;
}

Image pieceOf(const Image& whole, int column, int row) {
    Image piece = *Image::create(kPieceWidth, kPieceHeight);
    // Shifting the whole picture moves the wanted cell to the corner: for column 1, row 1 texel
    // (20, 15) lands on (0, 0).
    piece.paste(whole, -column * kPieceWidth, -row * kPieceHeight);
    return piece;
}

// Rows count from the picture's top; the node's y runs upward.
engine::Vec2 originOf(int column, int row) {
    // Row 0 starts at y = 30 - 15 = 15, row 1 at y = 0.
    return engine::Vec2(static_cast<float>(column * kPieceWidth),
                        static_cast<float>(kHeight - (row + 1) * kPieceHeight));
}

class GroundPieceTest : public ::testing::Test {
protected:
    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState state;
    // Declared last, so destroyed first: what it still holds goes while the file roots and render
    // state are in place.
    engine::AutoreleasePool pool;

    // A ground node holding either the whole picture or its four pieces.
    static RefPtr<engine::Node> ground(const std::vector<engine::Sprite*>& sprites) {
        RefPtr<engine::Node> node = engine::Node::create();
        node->setAnchorPoint(engine::Vec2(0, 0));
        for (engine::Sprite* const sprite : sprites) {
            node->addChild(sprite, 0);
        }
        return node;
    }

    static Image drawn(engine::Node& node, float scale, engine::Vec2 position) {
        node.setScale(scale);
        node.setPosition(position.x, position.y);
        std::optional<engine::Canvas> canvas = engine::Canvas::create(72, 56);
        canvas->clear(engine::Color4B(0, 0, 0, 0));
        engine::Renderer::render(node, *canvas);
        return canvas->pixels();
    }
};

TEST_F(GroundPieceTest, PiecesDrawExactlyWhatTheWholePictureDrawsWithoutASeam) {
    const Image whole = picture();
    engine::Sprite* const one = engine::Sprite::createWithTexture(engine::Texture::create(whole));
    one->setAnchorPoint(engine::Vec2(0, 0));
    one->setPosition(0, 0);
    std::vector<engine::Sprite*> pieces;
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 2; ++row) {
            engine::Texture* const texture = engine::Texture::create(pieceOf(whole, column, row));
            engine::SpriteFrame* const frame =
                engine::SpriteFrame::create(texture, engine::Rect(0, 0, kPieceWidth, kPieceHeight));
            pieces.push_back(GroundPiece::create(frame, originOf(column, row)));
            ASSERT_NE(pieces.back(), nullptr);
        }
    }
    const RefPtr<engine::Node> single = ground({one});
    const RefPtr<engine::Node> split = ground(pieces);
    // All views but the first put the inner edges between pixels, where a seam would show: at
    // scale 2 and x = 3.5 the columns meet at 2 * 20 + 3.5 = 43.5.
    const struct {
        float scale;
        engine::Vec2 position;
    } views[] = {
        {1, {0, 0}}, {2, {3.5f, 2.25f}}, {1.37f, {-5.3f, 1.7f}}, {0.61f, {10.13f, 7.77f}}, {2.6f, {-31.9f, -20.05f}},
    };
    for (const auto& view : views) {
        const Image expected = drawn(*single, view.scale, view.position);
        const Image actual = drawn(*split, view.scale, view.position);
        EXPECT_EQ(actual.data(), expected.data()) << "scale " << view.scale << " at " << view.position.x << ","
                                                  << view.position.y;
    }
}

TEST_F(GroundPieceTest, APieceOffTheTargetIsNotDrawnSoItsSheetStaysUndecoded) {
    const Image whole = picture();
    std::vector<engine::Texture*> textures;
    std::vector<engine::Sprite*> pieces;
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 2; ++row) {
            const std::string name = "piece" + std::to_string(column) + std::to_string(row) + ".png";
            testing_support::writePngAsset(name, pieceOf(whole, column, row));
            engine::Texture* const texture = engine::TextureCache::instance().addImage(name);
            ASSERT_NE(texture, nullptr);
            // Without this the later checks would prove nothing: the sheet must still be undecoded
            // when the drawing starts.
            ASSERT_FALSE(texture->isDecoded());
            textures.push_back(texture);
            pieces.push_back(GroundPiece::create(
                engine::SpriteFrame::create(texture, engine::Rect(0, 0, kPieceWidth, kPieceHeight)),
                originOf(column, row)));
        }
    }
    const RefPtr<engine::Node> split = ground(pieces);
    // Scaled up 4 times from the target's corner, only the bottom-left piece
    // (column 0, row 1) reaches the target's 72 x 56.
    drawn(*split, 4, {0, 0});
    // The textures were added column by column, so the index is column * 2 + row and 1 is the
    // bottom-left piece. At scale 4 it covers 80 x 60, so the others begin at x = 80 or y = 60,
    // past the canvas.
    EXPECT_TRUE(textures[1]->isDecoded());
    EXPECT_FALSE(textures[0]->isDecoded()) << "above the target";
    EXPECT_FALSE(textures[2]->isDecoded()) << "right of the target";
    EXPECT_FALSE(textures[3]->isDecoded()) << "right of the target";
    // At scale 1 the 40 x 30 picture fits the canvas, so the pieces skipped before must be drawn
    // now.
    drawn(*split, 1, {0, 0});
    for (const engine::Texture* const texture : textures) {
        EXPECT_TRUE(texture->isDecoded()) << "all of them on the target";
    }
}

}  // namespace
