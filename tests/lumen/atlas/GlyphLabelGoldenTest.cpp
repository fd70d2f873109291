/*
 * Renders a small scene with a Chinese label, sprites and a nine-slice panel, and compares it with
 * a stored picture. The fixture sets up the real font and a generated texture, tree() builds the
 * scene, and the test renders it twice. The stored picture depends on each position, colour and
 * z-order in tree(), so a change there needs a new golden image.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/TextRenderer.h"
#include "engine/textures/TextureCache.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "support/EngineTest.h"
#include "support/GoldenImage.h"
#include "support/ImageFixtures.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Vec2;

// The glyph atlas with the real system font (the CJK font) under the
// renderer, beside sprites and a nine-slice panel.
class GlyphLabelGoldenTest : public testing_support::EngineTest {
protected:
    GlyphLabelGoldenTest() {
        // The render state installed the fake rasteriser: back to the system font.
        engine::TextRenderer::instance().setRasterizer(nullptr);
        // Drops any atlas built with the former rasteriser; the next use builds one with the
        // system font.
        lumen::MapFont2Mgr::destroySingleton();
        // The file has to exist before the texture cache is asked for it.
        testing_support::writePngAsset("sheet.png", testing_support::gradientImage(12, 12));
        texture = engine::TextureCache::instance().addImage("sheet.png");
    }
    // The body runs before the members are destroyed, so the file roots and render state still
    // stand while objects are drained and the atlas goes. Without the last call a later test could
    // get this atlas with its system-font glyphs.
    ~GlyphLabelGoldenTest() override {
        drain();
        lumen::MapFont2Mgr::destroySingleton();
    }

    Sprite* sprite(Vec2 at, float scale) {
        Sprite* made = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 12, 12)));
        made->setPosition(at);
        made->setScale(scale);
        return made;
    }

    engine::Scene* tree() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(30, 40, 60, 255)), -10);

        // The inner rectangle cuts the 12-pixel picture into thirds, so the 4-pixel corners keep
        // their size while the rest stretches to 150 x 82. With the anchor at the corner the panel
        // covers x 4 to 154 and y 34 to 116.
        engine::Scale9Sprite* panel =
            engine::Scale9Sprite::create(SpriteFrame::create(texture, Rect(0, 0, 12, 12)), Rect(4, 4, 4, 4));
        panel->setAnchorPoint(Vec2());
        panel->setPosition(Vec2(4, 34));
        panel->setContentSize(Size(150, 82));
        panel->setOpacity(96);
        scene->addChild(panel, 0);

        lumen::MapFont2* label = lumen::MapFont2::create("", 200, lumen::MapFont2::kAlignLeft);
        label->setScale(0.8f);
        // A colour takes exactly six digits, so "1200" after "#ffffff" is drawn as text, and "##"
        // draws one "#".
        label->setString("#ffcc00金币 #ffffff1200\n#66ff66攻城 ##3");
        label->setPosition(Vec2(10, 78));
        // Z-order 1 keeps the label above the panel, whatever is added later at 0.
        scene->addChild(label, 1);

        scene->addChild(sprite(Vec2(172, 92), 2), 0);
        Sprite* turned = sprite(Vec2(172, 52), 2);
        turned->setRotation(30);
        scene->addChild(turned, 0);
        Sprite* faded = sprite(Vec2(172, 16), 2);
        faded->setOpacity(100);
        faded->setColor(Color3B(255, 160, 160));
        scene->addChild(faded, 0);
        return scene;
    }

    // Members are built in this order before the constructor body runs, which is why the body can
    // already write the asset and replace the rasteriser.
    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState state;
    engine::Texture* texture = nullptr;
};

TEST_F(GlyphLabelGoldenTest, ChineseLabelWithMarkupLooksAsItsGoldenAndTheSameTwice) {
    director().setWindowSize(Size(196, 120));
    director().runWithScene(tree());
    // A step of zero seconds, so no time passes before the picture is taken.
    director().step(0);

    const std::optional<engine::Canvas> first = engine::Renderer::renderRunningScene();
    ASSERT_TRUE(first);
    EXPECT_TRUE(testing_support::matchesGolden(first->pixels(), "lumen/atlas/golden/glyph_label_tree.png"));
    const std::optional<engine::Canvas> second = engine::Renderer::renderRunningScene();
    ASSERT_TRUE(second);
    // Rendering must not change the scene or the atlas, so the second picture has to equal the
    // first byte for byte.
    EXPECT_EQ(first->pixels().data(), second->pixels().data());
}

}  // namespace
