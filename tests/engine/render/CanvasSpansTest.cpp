// The canvas draws each row as one span, with fast paths for plain quads and
// rows split over threads; none of that may change a byte. The reference
// here is the plain loop: every pixel of the clipped box tested on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Canvas.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/QuadRaster.h"
#include "engine/textures/Texture.h"

namespace {

using engine::AffineTransform;
using engine::BlendMode;
using engine::Canvas;
using engine::Color4B;
using engine::Image;
using engine::QuadSource;
using engine::Rect;
namespace raster = engine::raster;

// The quad drawn pixel by pixel into a picture laid out as the canvas's (rows from the top).
void referenceQuad(Image& pixels, const Rect& clip, const QuadSource& source, const Rect& local,
                   const AffineTransform& toCanvas, Color4B tint, BlendMode blend) {
    const std::optional<raster::QuadMapping> mapping =
        raster::usableSource(source) ? raster::QuadMapping::make(local, toCanvas) : std::nullopt;
    if (!mapping || tint.a == 0) {
        return;
    }
    const int w = pixels.width(), h = pixels.height();
    const int x0 = std::max(raster::pixelEdge(clip.minX(), w), raster::pixelEdge(mapping->box.minX() - 1, w));
    const int x1 = std::min(raster::pixelEdge(clip.maxX(), w), raster::pixelEdge(mapping->box.maxX() + 1, w));
    const int y0 = std::max(raster::pixelEdge(clip.minY(), h), raster::pixelEdge(mapping->box.minY() - 1, h));
    const int y1 = std::min(raster::pixelEdge(clip.maxY(), h), raster::pixelEdge(mapping->box.maxY() + 1, h));
    const raster::Sampler sampler(source, local.size);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::int64_t u = mapping->u(x, y), v = mapping->v(x, y);
            if (u < 0 || v < 0 || u >= mapping->width || v >= mapping->height) {
                continue;
            }
            const std::int64_t across = source.flipX ? mapping->width - 1 - u : u;
            const std::int64_t down = source.flipY ? v : mapping->height - 1 - v;
            const std::uint8_t* t = sampler.at(across, down);
            std::uint8_t* out = pixels.data().data() + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
            raster::blendPixel(out, Color4B(t[0], t[1], t[2], t[3]), tint, source.premultiplied, blend);
        }
    }
}

// A small generator of our own, so that the cases are the same everywhere.
class Draws {
public:
    explicit Draws(std::uint32_t start) : m_state(start) {}
    std::uint32_t next() {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    float between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 10001) / 10000.0f; }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint32_t m_state;
};

// A sheet with opaque, clear and half-clear texels, so that every blend path is taken.
Image sheetOfAlphas(int width, int height) {
    Image image = *Image::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int kind = (x / 3 + y / 2) % 4;
            const std::uint8_t alpha = kind == 0 ? 255 : kind == 1 ? 0 : kind == 2 ? 128 : 255;
            image.setPixel(x, y, Color4B(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                                         static_cast<std::uint8_t>(x * y), alpha));
        }
    }
    return image;
}

// Long runs of opaque, clear and half-clear texels, as drawn art has them,
// so that whole groups of pixels are copied or skipped.
Image sheetOfRuns(int width, int height) {
    Image image = *Image::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int kind = (x / 9 + y / 5) % 3;
            const std::uint8_t alpha = kind == 0 ? 255 : kind == 1 ? 0 : static_cast<std::uint8_t>(x * 13 + y);
            image.setPixel(x, y, Color4B(static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 3), 77, alpha));
        }
    }
    return image;
}

AffineTransform randomTransform(Draws& draws, float size) {
    const float angle = draws.chance(40) ? 0 : draws.between(-3.2f, 3.2f);
    const float scaleX = draws.chance(30) ? 1 : draws.between(0.3f, 5);
    const float scaleY = draws.chance(50) ? scaleX : draws.between(0.3f, 5);
    const float flip = draws.chance(15) ? -1 : 1;
    AffineTransform t;
    t.a = std::cos(angle) * scaleX * flip;
    t.b = std::sin(angle) * scaleX * flip;
    t.c = -std::sin(angle) * scaleY;
    t.d = std::cos(angle) * scaleY;
    t.tx = draws.chance(30) ? std::round(draws.between(-20, size)) : draws.between(-20, size);
    t.ty = draws.between(-20, size);
    return t;
}

Color4B randomTint(Draws& draws) {
    if (draws.chance(50)) {
        return Color4B(255, 255, 255, 255);
    }
    return Color4B(static_cast<std::uint8_t>(draws.below(256)), static_cast<std::uint8_t>(draws.below(256)),
                   static_cast<std::uint8_t>(draws.below(256)), static_cast<std::uint8_t>(draws.below(256)));
}

TEST(CanvasSpans, ManyQuadsGiveTheBytesOfThePixelByPixelLoop) {
    const Image sheet = sheetOfAlphas(64, 48);
    const BlendMode blends[] = {BlendMode::Alpha, BlendMode::Alpha, BlendMode::Additive, BlendMode::Opaque};
    Draws draws(20240601);
    // Large enough that some quads are shared out over the row workers.
    constexpr int kSide = 300;
    std::optional<Canvas> canvas = Canvas::create(kSide, kSide);
    Image reference = canvas->pixels();
    for (int i = 0; i < 400; ++i) {
        QuadSource source;
        source.image = &sheet;
        source.rotated = draws.chance(25);
        source.flipX = draws.chance(25);
        source.flipY = draws.chance(25);
        source.premultiplied = draws.chance(20);
        const float sx = std::floor(draws.between(0, 40)), sy = std::floor(draws.between(0, 30));
        source.source = Rect(sx, sy, std::floor(draws.between(1, 24)), std::floor(draws.between(1, 18)));
        const Rect local(draws.between(-5, 5), draws.between(-5, 5), draws.between(0.5f, 120), draws.between(0.5f, 90));
        const AffineTransform toCanvas = randomTransform(draws, kSide);
        const Color4B tint = randomTint(draws);
        const BlendMode blend = blends[draws.below(4)];
        const bool clipped = draws.chance(30);
        const Rect clip = clipped ? Rect(draws.between(-10, kSide), draws.between(-10, kSide), draws.between(0, kSide),
                                         draws.between(0, kSide))
                                  : Rect(0, 0, kSide, kSide);
        if (clipped) {
            canvas->pushClip(clip);
        }
        canvas->drawQuad(source, local, toCanvas, tint, blend);
        if (clipped) {
            canvas->popClip();
        }
        referenceQuad(reference, clip, source, local, toCanvas, tint, blend);
        ASSERT_EQ(canvas->pixels().data(), reference.data()) << "quad " << i;
    }
}

TEST(CanvasSpans, AFullScreenQuadSharedOverThreadsMatchesTheLoopAtEveryScale) {
    const Image sheets[] = {sheetOfAlphas(640, 480), sheetOfRuns(640, 480)};
    for (int i = 0; i < 8; ++i) {
        const Image& sheet = sheets[i / 4];
        const float scale = std::array<float, 4>{1.0f, 1.2f, 0.75f, 2.5f}[i % 4];
        SCOPED_TRACE(scale);
        std::optional<Canvas> canvas = Canvas::create(960, 640);
        Image reference = canvas->pixels();
        const QuadSource source{&sheet, Rect(0, 0, 640, 480)};
        const AffineTransform toCanvas{scale, 0, 0, scale, -13.5f, -7.25f};
        canvas->drawQuad(source, Rect(0, 0, 640, 480), toCanvas, Color4B(255, 255, 255, 255));
        referenceQuad(reference, Rect(0, 0, 960, 640), source, Rect(0, 0, 640, 480), toCanvas,
                      Color4B(255, 255, 255, 255), BlendMode::Alpha);
        EXPECT_EQ(canvas->pixels().data(), reference.data());
    }
}

// Sources may reach past their picture (a sheet's frame at its edge): the
// columns and rows there repeat the picture's last ones, at every scale.
TEST(CanvasSpans, SourcesReachingPastThePictureRepeatItsEdgeAsTheLoopDoes) {
    const Image sheet = sheetOfRuns(40, 30);
    struct Case {
        Rect source;
        float scale;
        bool flipX;
        bool premultiplied;
    };
    const Case cases[] = {
        {Rect(30, 0, 20, 10), 1, false, false},   // past the right edge, one to one
        {Rect(30, 0, 20, 10), 1, true, false},
        {Rect(25, 20, 30, 25), 1.5f, false, true},  // past the right and bottom edges, enlarged
        {Rect(0, 0, 60, 40), 0.6f, false, false},  // the whole picture and more, reduced
        {Rect(0, 0, 60, 40), 0.6f, true, true},
        {Rect(36, 3, 4, 4), 7, false, false},      // inside, at the edge, much enlarged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.minX() + c.scale);
        std::optional<Canvas> canvas = Canvas::create(120, 90);
        Image reference = canvas->pixels();
        QuadSource source{&sheet, c.source};
        source.flipX = c.flipX;
        source.premultiplied = c.premultiplied;
        const Rect local(0, 0, c.source.size.width, c.source.size.height);
        const AffineTransform toCanvas{c.scale, 0, 0, c.scale, 3, 4};
        canvas->drawQuad(source, local, toCanvas, Color4B(255, 255, 255, 255));
        referenceQuad(reference, Rect(0, 0, 120, 90), source, local, toCanvas, Color4B(255, 255, 255, 255),
                      BlendMode::Alpha);
        EXPECT_EQ(canvas->pixels().data(), reference.data());
    }
}

// Tiles of 32 x 32 texels: opaque, clear, half clear and (for premultiplied
// pictures) clear with colour, so that whole blocks of a texture are
// opaque or clear and its rows are judged by them.
Image sheetOfTiles(int width, int height, int turn) {
    Image image = *Image::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int kind = (x / 32 + 2 * (y / 32) + turn) % 4;
            const std::uint8_t alpha = kind == 0 ? 255 : kind == 2 ? static_cast<std::uint8_t>(x * 9 + y) : 0;
            const std::uint8_t colour = kind == 1 ? 0 : static_cast<std::uint8_t>(x * 3 + y);
            image.setPixel(x, y, Color4B(colour, static_cast<std::uint8_t>(y * 5), kind == 1 ? 0 : 90, alpha));
        }
    }
    return image;
}

// Upright quads of a texture at several scales, flipped and clipped, both
// before and after part of the texture is written anew.
TEST(CanvasSpans, TexturesJudgedByTheirBlocksGiveTheLoopsBytes) {
    engine::AutoreleasePool pool;
    const engine::RefPtr<engine::Texture> texture(engine::Texture::create(sheetOfTiles(128, 96, 0)));
    ASSERT_TRUE(texture);
    Draws draws(777);
    constexpr int kSide = 200;
    std::optional<Canvas> canvas = Canvas::create(kSide, kSide);
    Image reference = canvas->pixels();
    for (int i = 0; i < 240; ++i) {
        if (i == 120) {
            // Opaque and clear blocks turn mixed and back.
            ASSERT_TRUE(texture->updateSubImage(sheetOfTiles(64, 48, 1), 32, 16));
        }
        texture->setPremultipliedAlpha(draws.chance(30));
        QuadSource source = QuadSource::of(*texture, Rect(std::floor(draws.between(0, 60)), std::floor(draws.between(0, 50)),
                                                          std::floor(draws.between(1, 60)), std::floor(draws.between(1, 46))));
        source.flipX = draws.chance(25);
        source.flipY = draws.chance(25);
        const float scale = std::array<float, 5>{1, 1, 1.2f, 0.6f, 2.5f}[draws.below(5)];
        const AffineTransform toCanvas{scale * (draws.chance(20) ? -1 : 1), 0, 0, scale,
                                       std::round(draws.between(0, kSide)), draws.between(-10, kSide)};
        const Rect local(0, 0, source.source.size.width, source.source.size.height);
        const bool clipped = draws.chance(30);
        const Rect clip = clipped ? Rect(draws.between(0, 100), draws.between(0, 100), 100, 100) : Rect(0, 0, kSide, kSide);
        if (clipped) {
            canvas->pushClip(clip);
        }
        canvas->drawQuad(source, local, toCanvas, Color4B(255, 255, 255, 255));
        if (clipped) {
            canvas->popClip();
        }
        referenceQuad(reference, clip, source, local, toCanvas, Color4B(255, 255, 255, 255), BlendMode::Alpha);
        ASSERT_EQ(canvas->pixels().data(), reference.data()) << "quad " << i;
    }
}

// Rows over many blocks of alternating kinds, whose kinds turn every row
// of blocks: each row is judged anew, at one to one and reduced.
TEST(CanvasSpans, RowsOverManyAlternatingBlocksGiveTheLoopsBytes) {
    engine::AutoreleasePool pool;
    Image stripes = *Image::create(16 * 150, 40);
    for (int y = 0; y < stripes.height(); ++y) {
        for (int x = 0; x < stripes.width(); ++x) {
            const bool opaque = (x / 16 + y / 16) % 2 == 0;
            stripes.setPixel(x, y, Color4B(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, opaque ? 255 : 0));
        }
    }
    const engine::RefPtr<engine::Texture> texture(engine::Texture::create(stripes));
    ASSERT_TRUE(texture);
    for (const float scale : {0.25f, 1.0f}) {
        SCOPED_TRACE(scale);
        std::optional<Canvas> canvas = Canvas::create(640, 48);
        canvas->clear(Color4B(30, 60, 90, 255));
        Image reference = canvas->pixels();
        const QuadSource source = QuadSource::of(*texture);
        const Rect local(0, 0, 16 * 150, 40);
        const AffineTransform toCanvas{scale, 0, 0, 1, 0.5f, 2};
        canvas->drawQuad(source, local, toCanvas, Color4B(255, 255, 255, 255));
        referenceQuad(reference, Rect(0, 0, 640, 48), source, local, toCanvas, Color4B(255, 255, 255, 255),
                      BlendMode::Alpha);
        EXPECT_EQ(canvas->pixels().data(), reference.data());
    }
}

}  // namespace
