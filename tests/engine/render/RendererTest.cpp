/*
 * Renders small node trees into a Canvas and checks the resulting pixels against a golden picture,
 * single texels or a printed map. The fixture writes a 12 x 12 gradient as a PNG and loads it
 * through the texture cache; frames cut from it let a test name the exact texel it expects. A
 * scene goes through the director and one step before it is rendered, while the clipping test
 * hands its root node straight to the renderer. The last test swaps the PNG on disk to see when
 * the cached texture changes.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/render/ClippingRegion.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTest.h"
#include "support/GoldenImage.h"
#include "support/ImageFixtures.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"

namespace {

using engine::Canvas;
using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Vec2;

class RendererTest : public testing_support::EngineTest {
protected:
    // Members are initialised before this body, in declaration order, so the sheet is ready to be
    // written. The write has to come before the load, which finds the picture by the same name.
    RendererTest() {
        testing_support::writePngAsset("sheet.png", sheet);
        texture = engine::TextureCache::instance().addImage("sheet.png");
    }

    SpriteFrame* frame(const std::string& name, const Rect& rect, bool rotated = false) {
        SpriteFrame* made = SpriteFrame::create(texture, rect, rotated, Vec2(), rect.size);
        made->setName(name);
        return made;
    }

    Sprite* sprite(SpriteFrame* shown, Vec2 at, float scale) {
        Sprite* made = Sprite::createWithSpriteFrame(shown);
        made->setPosition(at);
        made->setScale(scale);
        return made;
    }

    // A small tree with the cases a layout meets: plain, rotated, faded,
    // flipped and turned sprites, z order, a hidden node, a nine-slice panel
    // and a sprite whose picture is missing.
    engine::Scene* sampleScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(40, 60, 80, 255)), -10);
        Sprite* plain = sprite(frame("plain.png", Rect(0, 0, 6, 6)), Vec2(10, 36), 2);
        scene->addChild(plain, 0);
        Sprite* faded = sprite(frame("plain.png", Rect(0, 0, 6, 6)), Vec2(16, 32), 2);
        faded->setOpacity(128);
        scene->addChild(faded, 1);
        scene->addChild(sprite(frame("turned.png", Rect(6, 0, 6, 4), true), Vec2(34, 38), 2), 0);
        Sprite* flipped = sprite(frame("plain.png", Rect(0, 0, 6, 6)), Vec2(52, 38), 2);
        flipped->setFlipX(true);
        flipped->setRotation(90);
        flipped->setColor(Color3B(255, 128, 128));
        scene->addChild(flipped, 0);
        Sprite* behind = sprite(frame("plain.png", Rect(0, 0, 6, 6)), Vec2(4, 4), 1);
        plain->addChild(behind, -1);
        Sprite* hidden = sprite(frame("plain.png", Rect(0, 0, 6, 6)), Vec2(32, 24), 3);
        hidden->setVisible(false);
        scene->addChild(hidden, 5);

        // The inner rect leaves a border of 2 pixels on each side of the 6 x 6 frame, so at 30 x
        // 12 the middle stretches from 2 x 2 to 26 x 8.
        engine::Scale9Sprite* panel = engine::Scale9Sprite::create(frame("panel.png", Rect(0, 6, 6, 6)), Rect(2, 2, 2, 2));
        panel->setAnchorPoint(Vec2());
        panel->setPosition(Vec2(2, 4));
        panel->setContentSize(Size(30, 12));
        scene->addChild(panel, 0);

        SpriteFrame* missing = SpriteFrame::create(nullptr, Rect(0, 0, 26, 14));
        missing->setName("gone.png");
        Sprite* placeholder = Sprite::createWithSpriteFrame(missing);
        placeholder->setAnchorPoint(Vec2());
        placeholder->setPosition(Vec2(36, 2));
        scene->addChild(placeholder, 0);
        return scene;
    }

    std::optional<Canvas> renderScene(engine::Scene* scene) {
        director().runWithScene(scene);
        // A step of zero seconds gives the director its turn with the new scene without moving
        // time on, so the picture does not depend on elapsed time.
        director().step(0);
        return engine::Renderer::renderRunningScene();
    }

    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState state;
    const engine::Image sheet = testing_support::gradientImage(12, 12);
    engine::Texture* texture = nullptr;
};

TEST_F(RendererTest, ASmallTreeLooksAsItsGoldenAndTheSameTwice) {
    director().setWindowSize(Size(64, 48));
    const std::optional<Canvas> first = renderScene(sampleScene());
    ASSERT_TRUE(first);
    EXPECT_TRUE(testing_support::matchesGolden(first->pixels(), "engine/render/golden/sample_tree.png"));
    // Rendered again with no step in between, so a difference could only come from something the
    // first render left behind.
    const std::optional<Canvas> second = engine::Renderer::renderRunningScene();
    ASSERT_TRUE(second);
    EXPECT_EQ(first->pixels().data(), second->pixels().data());
}

TEST_F(RendererTest, TheDesignAreaSitsInTheWindowAsTheDirectorShowsIt) {
    director().setWindowSize(Size(80, 48));
    director().setDesignResolution(Size(40, 24), engine::ResolutionPolicy::ShowAll);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(255, 255, 255, 255)));
    Sprite* corner = Sprite::createWithSpriteFrame(frame("plain.png", Rect(0, 0, 6, 6)));
    corner->setAnchorPoint(Vec2());
    scene->addChild(corner);
    const std::optional<Canvas> canvas = renderScene(scene);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->width(), 80);
    EXPECT_EQ(canvas->height(), 48);
    // Scale 2, the 80 x 48 design picture fills the window exactly.
    EXPECT_EQ(canvas->pixelAt(0, 0), sheet.pixel(0, 5)) << "design origin at the bottom-left";
    // Canvas rows count from the bottom, image rows from the top. Each texel covers 2 x 2 pixels,
    // so pixel 11 is texel 11 / 2 = 5 across and 5 up from image row 5, which is row 0; pixel 12
    // already lies outside the sprite.
    EXPECT_EQ(canvas->pixelAt(11, 11), sheet.pixel(5, 0));
    EXPECT_EQ(canvas->pixelAt(12, 0), Color4B(255, 255, 255, 255));

    // ShowAll takes the smaller of 100 / 40 = 2.5 and 48 / 24 = 2. The picture is then 80 pixels
    // wide and (100 - 80) / 2 = 10 columns stay free on each side, 0 to 9 and 90 to 99.
    director().setWindowSize(Size(100, 48));
    const std::optional<Canvas> wide = engine::Renderer::renderRunningScene(Color4B(0, 0, 0, 255));
    EXPECT_EQ(wide->pixelAt(9, 20), Color4B(0, 0, 0, 255)) << "left margin";
    EXPECT_EQ(wide->pixelAt(10, 0), sheet.pixel(0, 5)) << "the design area starts 10 pixels in";
    EXPECT_EQ(wide->pixelAt(90, 20), Color4B(0, 0, 0, 255)) << "right margin";
}

class ClippedNode : public engine::Node, public engine::ClippingRegion {
public:
    bool clippingRect(Rect& local) const override {
        // In the node's own space: with the node at (1, 1) this is columns 1 to 3 and rows 1 to 2
        // of the canvas.
        local = Rect(0, 0, 3, 2);
        return true;
    }
};

TEST_F(RendererTest, ClippingRegionsLimitTheirWholeSubtree) {
    auto* clip = new ClippedNode();
    clip->autorelease();
    clip->setPosition(Vec2(1, 1));
    Sprite* inside = Sprite::createWithSpriteFrame(frame("plain.png", Rect(0, 0, 6, 6)));
    inside->setAnchorPoint(Vec2());
    clip->addChild(inside);
    // Drawn after the clipped node because of its z order of 1. It has to show all its 6 x 6
    // pixels; a clip that outlasted its subtree would cut it away.
    Sprite* after = Sprite::createWithSpriteFrame(frame("plain.png", Rect(0, 0, 6, 6)));
    after->setAnchorPoint(Vec2());
    engine::Node* root = engine::Node::create();
    root->addChild(clip);
    root->addChild(after, 1);
    after->setPosition(Vec2(7, 0));
    std::optional<Canvas> canvas = Canvas::create(14, 8);
    engine::Renderer::render(*root, *canvas);
    std::string rows;
    for (int y = 7; y >= 0; --y) {
        for (int x = 0; x < 14; ++x) {
            rows += canvas->pixelAt(x, y) == Color4B(0, 0, 0, 255) ? '.' : '#';
        }
        rows += '\n';
    }
    EXPECT_EQ(rows,
              "..............\n"
              "..............\n"
              ".......######.\n"
              ".......######.\n"
              ".......######.\n"
              ".###...######.\n"
              ".###...######.\n"
              ".......######.\n");
}

TEST_F(RendererTest, RestoringTheContextCallsTheHandlerBeforeTexturesComeBack) {
    // The file now holds 3 x 3 pixels while the cached texture still has 12 x 12, so the width
    // tells whether the reload has happened yet.
    testing_support::writePngAsset("sheet.png", testing_support::gradientImage(3, 3));
    int widthSeenByHandler = 0;
    engine::Renderer::setContextRestoredHandler([&] { widthSeenByHandler = texture->pixelsWide(); });
    engine::Renderer::restoreContext();
    // The handler captures a local by reference, so it must be gone before the test returns.
    engine::Renderer::setContextRestoredHandler(nullptr);
    EXPECT_EQ(widthSeenByHandler, 12);
    EXPECT_EQ(texture->pixelsWide(), 3);
}

}  // namespace
