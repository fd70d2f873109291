/*
 * Checks what a sprite shows and how it holds on to it: sizes and offsets of trimmed frames,
 * cropping, rotated frames, tint, picture names, and failures that leave the sprite as it was. The
 * fixture writes an 8 x 8 gradient to a file and loads it through the texture cache. Tests then
 * draw a sprite to a small canvas and compare pixels with the source image. Canvas rows count up
 * from the bottom and image rows down from the top, so the expected rows look reversed. Pixels
 * that nothing covers read as opaque black.
 */
#include <gtest/gtest.h>

#include "engine/base/WeakPtr.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTest.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"

namespace {

using engine::Canvas;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Texture;
using engine::Vec2;

class SpriteTest : public testing_support::EngineTest {
protected:
    SpriteTest() {
        // Members are initialised before this body runs, so the image is already filled when it is
        // written out.
        testing_support::writePngAsset("sheet.png", sheetImage);
        texture = engine::TextureCache::instance().addImage("sheet.png");
    }

    // The sprite alone at the origin of a small framebuffer.
    Canvas drawn(Sprite& sprite, int width, int height) {
        std::optional<Canvas> canvas = Canvas::create(width, height);
        engine::Renderer::render(sprite, *canvas);
        // Moved out of the optional, since returning the dereferenced value plainly would ask for
        // a copy.
        return std::move(*canvas);
    }

    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState state;
    const engine::Image sheetImage = testing_support::gradientImage(8, 8);
    Texture* texture = nullptr;
};

TEST_F(SpriteTest, AFrameGivesItsSizesAndPlacesATrimmedPicture) {
    SpriteFrame* trimmed = SpriteFrame::create(texture, Rect(0, 0, 4, 2), false, Vec2(-1, 2), Size(10, 8));
    Sprite* sprite = Sprite::createWithSpriteFrame(trimmed);
    ASSERT_NE(sprite, nullptr);
    // The content size is the full 10 x 8 given to the frame, not the 4 x 2 that is left of the
    // picture after trimming.
    EXPECT_EQ(sprite->contentSize(), Size(10, 8));
    EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->offsetPosition(), Vec2(2, 5));  // (10 - 4) / 2 - 1, (8 - 2) / 2 + 2
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    // Flipping turns the frame's x offset from -1 to 1, so the picture starts at (10 - 4) / 2 + 1
    // = 4; y does not change.
    sprite->setFlipX(true);
    EXPECT_EQ(sprite->offsetPosition(), Vec2(4, 5)) << "the offset mirrors with the picture";

    // With the anchor at zero the sprite's corner lies on the canvas origin, so offsets can be
    // read directly as pixels.
    sprite->setAnchorPoint(Vec2());
    sprite->setFlipX(false);
    const Canvas canvas = drawn(*sprite, 10, 8);
    // The picture is 2 high and starts at y 5, so its top row is canvas row 6.
    EXPECT_EQ(canvas.pixelAt(2, 6), sheetImage.pixel(0, 0)) << "top-left texel at the offset";
    EXPECT_EQ(canvas.pixelAt(5, 5), sheetImage.pixel(3, 1));
    // Inside the content size but left of the trimmed picture, so nothing is drawn there.
    EXPECT_EQ(canvas.pixelAt(1, 5), Color4B(0, 0, 0, 255));
}

TEST_F(SpriteTest, KeepsDrawingWhatTheCachesHaveDropped) {
    // Shows when the texture dies without keeping it alive.
    engine::WeakPtr<Texture> watch = texture;
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Keeps the sprite through the drain, which would otherwise destroy it.
    sprite->retain();
    drain();
    // With the pool drained and both caches emptied, the sprite is what keeps the texture.
    engine::TextureCache::instance().removeAllTextures();
    engine::SpriteFrameCache::instance().removeAllSpriteFrames();
    ASSERT_TRUE(watch);
    sprite->setAnchorPoint(Vec2());
    const Canvas canvas = drawn(*sprite, 8, 8);
    EXPECT_EQ(canvas.pixelAt(7, 0), sheetImage.pixel(7, 7));
    sprite->release();
    EXPECT_FALSE(watch) << "gone with its last holder";
}

TEST_F(SpriteTest, ThePictureNameIsWhatTheSpriteShowsLast) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 4)), "left");
    frames.addSpriteFrame(SpriteFrame::create(texture, Rect(4, 0, 4, 4)), "right");
    Sprite* file = Sprite::create("sheet.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->pictureName(), "sheet.png");
    // Looks the name up among the cached frames added above.
    file->setSpriteFrame("left");
    EXPECT_EQ(file->pictureName(), "left") << "a frame names the picture from then on";
    file->setPictureName("named by hand");
    EXPECT_EQ(file->pictureName(), "named by hand");
    file->setTexture(texture);
    EXPECT_EQ(file->pictureName(), "named by hand") << "a texture alone keeps the name";
    // Given the frame itself instead of a name, the sprite must still come to report the frame's
    // name.
    file->setSpriteFrame(frames.spriteFrameByName("right"));
    EXPECT_EQ(file->pictureName(), "right");
    file->setSpriteFrame("missing");
    EXPECT_EQ(file->pictureName(), "right") << "a frame not found changes nothing";
}

TEST_F(SpriteTest, CropsThroughTheTextureRectangleOfPlainAndRotatedFrames) {
    // A plain frame: the left half of the 4 x 4 block at the origin.
    Sprite* plain = Sprite::createWithTexture(texture, Rect(0, 0, 4, 4));
    plain->setAnchorPoint(Vec2());
    // The rectangle is in texture pixels, and the content size follows it.
    plain->setTextureRect(Rect(0, 0, 2, 4));
    EXPECT_EQ(plain->contentSize(), Size(2, 4));
    Canvas canvas = drawn(*plain, 4, 4);
    EXPECT_EQ(canvas.pixelAt(1, 3), sheetImage.pixel(1, 0));
    // Column 2 lay inside the old 4 x 4 picture but is outside the crop.
    EXPECT_EQ(canvas.pixelAt(2, 3), Color4B(0, 0, 0, 255));

    // A rotated frame of upright size 4 x 2 lies in the texture as columns 0-1, rows 0-3;
    // its left half (upright) is texture rows 0-1.
    Sprite* turned = Sprite::createWithTexture(texture, Rect(0, 0, 4, 2), true);
    turned->setAnchorPoint(Vec2());
    // For a rotated sprite the rectangle's size is given upright, 2 x 2 here, although the texels
    // lie turned in the texture.
    turned->setTextureRect(Rect(0, 0, 2, 2));
    EXPECT_TRUE(turned->isTextureRectRotated());
    canvas = drawn(*turned, 4, 2);
    // Upright column x, counted with row r from the top, is read from texture column 1 - r and row
    // x. The top-left comes from (1, 0), the pixel to its right from (1, 1) and the one below it
    // from (0, 0).
    EXPECT_EQ(canvas.pixelAt(0, 1), sheetImage.pixel(1, 0)) << "upright top-left";
    EXPECT_EQ(canvas.pixelAt(1, 1), sheetImage.pixel(1, 1));
    EXPECT_EQ(canvas.pixelAt(0, 0), sheetImage.pixel(0, 0));
    EXPECT_EQ(canvas.pixelAt(2, 0), Color4B(0, 0, 0, 255));

    // An empty rectangle shows nothing.
    plain->setTextureRect(Rect(0, 0, 0, 4));
    canvas = drawn(*plain, 4, 4);
    EXPECT_EQ(canvas.pixelAt(0, 0), Color4B(0, 0, 0, 255));
}

TEST_F(SpriteTest, MissingPicturesAreLoggedAndNeverShownThroughNull) {
    // Set up before the failing calls, so that their messages are caught.
    testing_support::LogCapture log;
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent_frame.png"), nullptr);
    EXPECT_TRUE(log.contains("sprite frame \"absent_frame.png\" missing")) << log.text();

    Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 2, 2));
    // Neither a null frame nor an unknown name may clear the picture; the checks below expect the
    // old texture and rectangle.
    sprite->setSpriteFrame(nullptr);
    sprite->setSpriteFrame("absent_frame.png");
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 2, 2));
    EXPECT_TRUE(log.contains("sprite keeps its picture")) << log.text();
}

TEST_F(SpriteTest, ColourAndOpacityTintWhatIsDrawn) {
    // A single texel drawn to a single pixel, so the tint can be checked on one value.
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(7, 7, 1, 1));
    sprite->setAnchorPoint(Vec2());
    // Each channel is multiplied by its colour: 255 keeps red and blue, 0 removes green.
    sprite->setColor(engine::Color3B(255, 0, 255));
    sprite->setOpacity(0);
    EXPECT_EQ(drawn(*sprite, 1, 1).pixelAt(0, 0), Color4B(0, 0, 0, 255)) << "fully clear";
    sprite->setOpacity(255);
    const Color4B texel = sheetImage.pixel(7, 7);
    EXPECT_EQ(drawn(*sprite, 1, 1).pixelAt(0, 0), Color4B(texel.r, 0, texel.b, 255));
}

TEST_F(SpriteTest, BatchNodesHoldSpritesOfTheirTextureOnly) {
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(texture);
    ASSERT_NE(batch, nullptr);
    testing_support::writePngAsset("other.png", testing_support::gradientImage(2, 2));
    // Starts after the second picture is written, to catch the messages of the two refused
    // children.
    testing_support::LogCapture log;
    batch->addChild(Sprite::createWithTexture(texture));
    batch->addChild(Sprite::create("other.png"));
    batch->addChild(engine::Node::create());
    // Three children were offered. The sprite with the other texture and the plain node are turned
    // away, each with its own message.
    EXPECT_EQ(batch->childCount(), 1u);
    EXPECT_TRUE(log.contains("a sprite of another texture in a batch node")) << log.text();
    EXPECT_TRUE(log.contains("a batch node holds sprites only")) << log.text();
    // The cast picks the version that takes a texture, as create() also accepts a file name.
    EXPECT_EQ(engine::SpriteBatchNode::create(static_cast<Texture*>(nullptr)), nullptr);
    EXPECT_EQ(engine::SpriteBatchNode::create("absent.png"), nullptr);
}

}  // namespace
