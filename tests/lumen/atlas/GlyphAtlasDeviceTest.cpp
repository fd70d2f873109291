// The glyph atlas on the graphics card: the whole atlas goes to the card
// once; after that a new character sends only its cell.
#include <gtest/gtest.h>

#include "AtlasTestKit.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/Sprite.h"
#include "support/DeviceWindow.h"

namespace {

using engine::Sprite;

class GlyphAtlasDeviceTest : public atlas_test::AtlasTest {
protected:
    // What one frame showing the cell's frame sent to the card.
    std::uint64_t uploadedDrawing(engine::SpriteFrame* frame) {
        engine::RefPtr<Sprite> shown(Sprite::createWithSpriteFrame(frame));
        shown->setPosition(engine::Vec2(40, 40));
        engine::DeviceTarget& device = window.target();
        const std::uint64_t before = device.textures().uploadedPixels();
        device.beginFrame(80, 80);
        engine::Renderer::render(*shown, device);
        device.present();
        EXPECT_EQ(device.failure(), "");
        return device.textures().uploadedPixels() - before;
    }

    testing_support::DeviceWindow window{80, 80};
};

TEST_F(GlyphAtlasDeviceTest, ANewCharacterSendsOnlyItsCell) {
    VELLUM_SKIP_WITHOUT_XVFB();
    ASSERT_EQ(window.error(), "");
    engine::SpriteFrame* const a = atlas().getWord("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(uploadedDrawing(a), 1024u * 1024u) << "the whole atlas, once";
    EXPECT_EQ(uploadedDrawing(a), 0u);
    engine::SpriteFrame* const han = atlas().getWord(atlas_test::utf8(0x6C49));
    ASSERT_TRUE(han);
    EXPECT_EQ(uploadedDrawing(han), 36u * 36u) << "the new character's block: its cell and margin";
    // After the context is made anew the atlas is blank until it has
    // rendered its cells again, over a few frames: a blank cell shows
    // nothing and sends nothing; once the character is back, the whole
    // atlas goes to the new context, once.
    engine::Renderer::setContextRestoredHandler([this] { atlas().reload(); });
    engine::Renderer::restoreContext();
    engine::Renderer::setContextRestoredHandler(nullptr);
    EXPECT_EQ(uploadedDrawing(han), 0u) << "the blank cell";
    for (int frame = 0; frame < 100; ++frame) {
        atlas().onIdel(1.0f / 60);
    }
    EXPECT_EQ(uploadedDrawing(han), 1024u * 1024u) << "the atlas rendered again";
    EXPECT_EQ(uploadedDrawing(han), 0u);
}

}  // namespace
