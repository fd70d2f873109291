// The accelerated face against the canvas, drawing for real on a virtual X
// display through Mesa's OpenGL. The two agree to rounding where nothing is
// scaled, and within the filtering tolerance where the card filters.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/director/Director.h"
#include "engine/render/ClippingRegion.h"
#include "engine/render/Renderer.h"
#include "engine/render/device/DeviceTarget.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "support/DeviceWindow.h"
#include "support/EngineTest.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"

namespace {

using engine::BlendMode;
using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using testing_support::describe;
using testing_support::FrameDifference;
using testing_support::frameDifference;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Texels of four kinds in blocks of four: opaque colours, clear, half clear.
Image blockSheet(int side) {
    Image image = *Image::create(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int block = (x / 4 + y / 4) % 4;
            const std::uint8_t alpha = block == 1 ? 0 : block == 2 ? 128 : 255;
            image.setPixel(x, y, Color4B(static_cast<std::uint8_t>(40 + 6 * x), static_cast<std::uint8_t>(30 + 5 * y),
                                         static_cast<std::uint8_t>(block * 60), alpha));
        }
    }
    return image;
}

// The same sheet with its colours multiplied by alpha, as premultiplied pictures hold them.
Image premultiplied(Image image) {
    for (std::size_t i = 0; i < image.data().size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            image.data()[i + c] = static_cast<std::uint8_t>((image.data()[i + c] * image.data()[i + 3] + 127) / 255);
        }
    }
    return image;
}

class ClippedNode : public engine::Node, public engine::ClippingRegion {
public:
    bool clippingRect(Rect& local) const override {
        local = Rect(0, 0, 40, 30);
        return true;
    }
};

class DeviceTargetTest : public testing_support::EngineTest {
protected:
    DeviceTargetTest() : window(kWidth, kHeight) {
        director().setWindowSize(Size(kWidth, kHeight));
        texture = engine::Texture::create(blockSheet(32));
        multiplied = engine::Texture::create(premultiplied(blockSheet(32)));
        multiplied->setPremultipliedAlpha(true);
    }

    Sprite* sprite(const Rect& rect, Vec2 at, float scale, bool rotated = false) {
        Sprite* made = Sprite::createWithTexture(texture.get(), rect, rotated);
        made->setPosition(at);
        made->setScale(scale);
        return made;
    }

    // Whole pixels at scale one: plain, faded, tinted, flipped, rotated in
    // the sheet, additive, opaque and premultiplied quads (faded and tinted),
    // fills, a clip and a missing picture's placeholder.
    engine::Scene* unscaledScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(40, 60, 80, 255)));
        scene->addChild(sprite(Rect(0, 0, 32, 32), Vec2(20, 20), 1));
        Sprite* faded = sprite(Rect(0, 0, 32, 32), Vec2(40, 30), 1);
        faded->setOpacity(100);
        faded->setColor(Color3B(255, 128, 64));
        scene->addChild(faded);
        Sprite* flipped = sprite(Rect(0, 0, 16, 24), Vec2(80, 20), 1);
        flipped->setFlipX(true);
        flipped->setFlipY(true);
        scene->addChild(flipped);
        scene->addChild(sprite(Rect(8, 0, 16, 24), Vec2(110, 20), 1, true));
        Sprite* glow = sprite(Rect(0, 0, 32, 32), Vec2(130, 60), 1);
        glow->setBlendMode(BlendMode::Additive);
        scene->addChild(glow);
        for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
            Sprite* made = Sprite::createWithTexture(multiplied.get(), Rect(0, 0, 32, 32));
            made->setPosition(Vec2(blend == BlendMode::Alpha ? 60 : 100, 100));
            made->setOpacity(150);
            made->setColor(Color3B(200, 255, 100));
            made->setBlendMode(blend);
            scene->addChild(made);
        }
        Sprite* stamp = sprite(Rect(0, 0, 32, 32), Vec2(20, 90), 1);
        stamp->setBlendMode(BlendMode::Opaque);
        scene->addChild(stamp);
        auto* clip = new ClippedNode();
        clip->autorelease();
        clip->setPosition(Vec2(60, 70));
        Sprite* clipped = sprite(Rect(0, 0, 32, 32), Vec2(30, 20), 1);
        clip->addChild(clipped);
        clip->addChild(engine::LayerColor::create(Color4B(255, 255, 255, 64), 80, 12));
        scene->addChild(clip);
        engine::SpriteFrame* missing = engine::SpriteFrame::create(nullptr, Rect(0, 0, 40, 16));
        missing->setName("gone.png");
        Sprite* placeholder = Sprite::createWithSpriteFrame(missing);
        placeholder->setPosition(Vec2(130, 100));
        scene->addChild(placeholder);
        return scene;
    }

    // Turned and scaled quads, a nine-slice panel stretched over a row.
    engine::Scene* transformedScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(20, 20, 20, 255)));
        Sprite* big = sprite(Rect(0, 0, 32, 32), Vec2(40, 60), 2.5f);
        scene->addChild(big);
        Sprite* turned = sprite(Rect(0, 0, 32, 32), Vec2(110, 60), 1.3f);
        turned->setRotation(30);
        scene->addChild(turned);
        engine::SpriteFrame* frame = engine::SpriteFrame::create(texture.get(), Rect(0, 0, 12, 12), false, Vec2(), Size(12, 12));
        engine::Scale9Sprite* panel = engine::Scale9Sprite::create(frame, Rect(4, 4, 4, 4));
        panel->setContentSize(Size(140, 20));
        panel->setPosition(Vec2(80, 108));
        scene->addChild(panel);
        return scene;
    }

    // Both faces' frames of the scene.
    std::pair<Image, Image> bothFaces(engine::Scene* scene) {
        director().runWithScene(scene);
        director().step(0);
        return bothFaces();
    }
    std::pair<Image, Image> bothFaces() {
        const std::optional<engine::Canvas> canvas = engine::Renderer::renderRunningScene();
        engine::DeviceTarget& device = window.target();
        device.beginFrame(kWidth, kHeight);
        engine::Renderer::renderRunningScene(device);
        std::optional<Image> drawn = device.readPixels();
        EXPECT_EQ(device.failure(), "");
        testing_support::keepFrames(::testing::UnitTest::GetInstance()->current_test_info()->name(), canvas->pixels(),
                                    drawn.value_or(Image()));
        return {canvas->pixels(), drawn.value_or(Image())};
    }

    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState state;
    testing_support::DeviceWindow window;
    engine::RefPtr<engine::Texture> texture;
    engine::RefPtr<engine::Texture> multiplied;
};

TEST_F(DeviceTargetTest, UnscaledQuadsMatchTheCanvasToRounding) {
    VELLUM_SKIP_WITHOUT_XVFB();
    ASSERT_EQ(window.error(), "");
    const auto [canvas, device] = bothFaces(unscaledScene());
    const FrameDifference difference = frameDifference(canvas, device);
    // The card blends in floating point; the canvas rounds in integers.
    EXPECT_LE(difference.largest, 2) << describe(difference);
}

TEST_F(DeviceTargetTest, ScaledAndTurnedQuadsMatchTheCanvasWithinTheFilteringTolerance) {
    VELLUM_SKIP_WITHOUT_XVFB();
    ASSERT_EQ(window.error(), "");
    const auto [canvas, device] = bothFaces(transformedScene());
    const FrameDifference difference = frameDifference(canvas, device);
    // Strong magnification (the panel's stretched edges) turns the canvas's
    // steps into ramps wider than the neighbourhood: a few per cent.
    EXPECT_LT(difference.mean, 4.0) << describe(difference);
    EXPECT_LT(difference.outside, 0.03) << describe(difference);
    EXPECT_GT(difference.largest, 0) << "the card filters smoothly where the canvas takes the nearest texel";
}

TEST_F(DeviceTargetTest, APictureCutIntoTilesDrawsAsOneWould) {
    VELLUM_SKIP_WITHOUT_XVFB();
    ASSERT_EQ(window.error(), "");
    const auto [canvas, whole] = bothFaces(transformedScene());
    testing_support::DeviceWindow tiled(kWidth, kHeight, 8);
    ASSERT_EQ(tiled.error(), "");
    const testing_support::LogCapture log;
    tiled.target().beginFrame(kWidth, kHeight);
    engine::Renderer::renderRunningScene(tiled.target());
    EXPECT_TRUE(log.contains("is larger than the card takes (8)")) << log.text();
    const std::optional<Image> cut = tiled.target().readPixels();
    ASSERT_TRUE(cut);
    ASSERT_EQ(tiled.target().failure(), "");
    testing_support::keepFrames("tiles", canvas, *cut);
    // Only along the seams, where a tile's filter cannot reach its
    // neighbour's texels, may the tiled frame differ from the whole one.
    const FrameDifference fromCanvas = frameDifference(canvas, *cut);
    EXPECT_LT(fromCanvas.outside, 0.03) << describe(fromCanvas);
    EXPECT_LT(frameDifference(whole, *cut).mean, 2.0);
}

}  // namespace

namespace {

// What went to the card for each step of a texture's life, drawn once after each.
TEST_F(DeviceTargetTest, ATextureGoesToTheCardOnceAndThenOnlyWhatChanged) {
    VELLUM_SKIP_WITHOUT_XVFB();
    ASSERT_EQ(window.error(), "");
    Sprite* shown = Sprite::createWithTexture(texture.get());
    shown->setPosition(Vec2(40, 40));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(shown);
    director().runWithScene(scene);
    director().step(0);
    engine::DeviceTarget& device = window.target();
    const auto uploadedByAFrame = [&] {
        const std::uint64_t before = device.textures().uploadedPixels();
        device.beginFrame(kWidth, kHeight);
        engine::Renderer::renderRunningScene(device);
        device.present();
        EXPECT_EQ(device.failure(), "");
        return device.textures().uploadedPixels() - before;
    };
    const struct Step {
        const char* what;
        std::function<void()> change;
        std::uint64_t uploaded;
    } steps[] = {
        {"first drawn: the whole picture", [] {}, 32 * 32},
        {"drawn again: nothing", [] {}, 0},
        {"two regions written: those only",
         [&] {
             texture->updateSubImage(*Image::create(4, 3, Color4B(255, 0, 0, 255)), 1, 2);
             texture->updateSubImage(*Image::create(2, 2, Color4B(0, 255, 0, 255)), 20, 20);
         },
         4 * 3 + 2 * 2},
        {"given anew: the whole picture", [&] { texture->initWithImage(blockSheet(16)); }, 16 * 16},
        {"the context restored: the whole picture again", [] { engine::Renderer::restoreContext(); }, 16 * 16},
        {"hidden: nothing", [&] { shown->setVisible(false); }, 0},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(uploadedByAFrame(), step.uploaded) << step.what;
    }
    // What the card shows is what the texture holds after all that.
    shown->setVisible(true);
    const auto [canvas, drawn] = bothFaces();
    EXPECT_LE(frameDifference(canvas, drawn).largest, 2);
}

}  // namespace

namespace {

// A picture that shows nothing is not even sent to the card; an opaque one
// is drawn without blending, and both faces still agree; a premultiplied
// picture's light at alpha 0 is drawn, not skipped.
TEST_F(DeviceTargetTest, ClearPicturesAreSkippedAndOpaqueOnesDrawnWithoutBlending) {
    VELLUM_SKIP_WITHOUT_XVFB();
    ASSERT_EQ(window.error(), "");
    const engine::RefPtr<engine::Texture> clear(engine::Texture::create(*Image::create(40, 40)));
    Image gradient = *Image::create(48, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            gradient.setPixel(x, y, Color4B(static_cast<std::uint8_t>(5 * x), static_cast<std::uint8_t>(5 * y), 90, 255));
        }
    }
    const engine::RefPtr<engine::Texture> opaque(engine::Texture::create(gradient));
    const engine::RefPtr<engine::Texture> light(engine::Texture::create(*Image::create(40, 40, Color4B(0, 90, 0, 0))));
    light->setPremultipliedAlpha(true);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(40, 20, 60, 255)));
    Sprite* turned = Sprite::createWithTexture(opaque.get());
    turned->setPosition(Vec2(60, 60));
    turned->setScale(1.7f);
    turned->setRotation(20);
    scene->addChild(turned);
    Sprite* glow = Sprite::createWithTexture(light.get());
    glow->setPosition(Vec2(120, 40));
    glow->setBlendMode(BlendMode::Additive);
    scene->addChild(glow);
    Sprite* nothing = Sprite::createWithTexture(clear.get());
    nothing->setPosition(Vec2(60, 60));
    scene->addChild(nothing);

    const auto [canvas, device] = bothFaces(scene);
    const FrameDifference difference = frameDifference(canvas, device);
    EXPECT_LT(difference.mean, 4.0) << describe(difference);
    EXPECT_LT(difference.outside, 0.03) << describe(difference);
    EXPECT_EQ(canvas.pixel(120, kHeight - 40).g, 20 + 90) << "the light is added";
    EXPECT_EQ(clear->deviceCopy(), nullptr) << "the clear picture never went to the card";
    EXPECT_NE(opaque->deviceCopy(), nullptr);
}

}  // namespace

namespace {

// A sprite mostly clear round an opaque body, as the map's buildings are:
// the card is sent its body without blending and its edge blended, none of
// its clear margin, and the frame is the canvas's still, seams and all.
TEST_F(DeviceTargetTest, ASpriteGoesInTheCardAsTheBlocksThatShowSomething) {
    VELLUM_SKIP_WITHOUT_XVFB();
    ASSERT_EQ(window.error(), "");
    Image picture = *Image::create(128, 96);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 128; ++x) {
            const bool body = x >= 32 && x < 96 && y >= 32 && y < 64;
            const bool edge = x >= 28 && x < 100 && y >= 28 && y < 68;
            picture.setPixel(x, y, Color4B(static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(3 * y), 120,
                                           body ? 255 : edge ? 140 : 0));
        }
    }
    const engine::RefPtr<engine::Texture> building(engine::Texture::create(picture));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(30, 90, 40, 255)));
    Sprite* shown = Sprite::createWithTexture(building.get());
    shown->setPosition(Vec2(80, 60));
    shown->setScale(3);  // its body wide enough on the target to go on its own
    scene->addChild(shown);
    Sprite* turned = Sprite::createWithTexture(building.get());
    turned->setPosition(Vec2(kWidth / 2, kHeight / 2));
    turned->setScale(0.8f);
    turned->setRotation(25);
    scene->addChild(turned);

    const auto [canvas, device] = bothFaces(scene);
    const FrameDifference difference = frameDifference(canvas, device);
    EXPECT_LT(difference.mean, 4.0) << describe(difference);
    EXPECT_LT(difference.outside, 0.03) << describe(difference);
    const engine::DeviceTarget::Work& work = window.target().work();
    EXPECT_GT(work.opaquePixels, 0) << "the body goes without blending";
    // The background, the large sprite over the whole frame, the turned one
    // less its margins (more than a third of it, in whole blocks).
    const double turnedArea = 128 * 96 * 0.8 * 0.8;
    EXPECT_LT(work.blendedPixels + work.opaquePixels, 2.0 * kWidth * kHeight + turnedArea * 2 / 3)
        << "the clear margins are not sent";
}

}  // namespace
