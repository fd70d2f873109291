// The plain span blends four pixels at a time, copies runs of opaque texels
// and skips runs of clear ones; it must give the bytes of blendPixel, the
// one-pixel arithmetic, for every texel and every pixel under it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/PixelBlend.h"
#include "engine/render/PlainSpan.h"
#include "engine/render/QuadRaster.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
namespace raster = engine::raster;

// The span as blendPixel draws it, one pixel after another.
std::vector<std::uint8_t> blendedOneByOne(std::vector<std::uint8_t> pixels, const std::vector<std::uint8_t>& texels,
                                          bool premultiplied) {
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        const Color4B texel(texels[i], texels[i + 1], texels[i + 2], texels[i + 3]);
        raster::blendPixel(&pixels[i], texel, Color4B(255, 255, 255, 255), premultiplied, BlendMode::Alpha);
    }
    return pixels;
}

std::vector<std::uint8_t> blendedAsSpan(std::vector<std::uint8_t> pixels, const std::vector<std::uint8_t>& texels,
                                        bool premultiplied) {
    raster::blendPlainSpan(pixels.data(), texels.data(), static_cast<int>(texels.size() / 4), premultiplied);
    return pixels;
}

TEST(PlainSpan, EveryAlphaOverEveryPixelValueGivesTheOnePixelBytes) {
    // Every alpha, each over colours and pixels that sweep every byte value.
    for (const bool premultiplied : {false, true}) {
        SCOPED_TRACE(premultiplied);
        for (int alpha = 0; alpha < 256; ++alpha) {
            std::vector<std::uint8_t> texels, pixels;
            for (int value = 0; value < 256; ++value) {
                const int colour = premultiplied ? value * alpha / 255 : value;
                texels.insert(texels.end(), {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(255 - colour),
                                             static_cast<std::uint8_t>(colour / 2), static_cast<std::uint8_t>(alpha)});
                pixels.insert(pixels.end(), {static_cast<std::uint8_t>(255 - value), static_cast<std::uint8_t>(value),
                                             static_cast<std::uint8_t>(value * 7), static_cast<std::uint8_t>(value)});
            }
            ASSERT_EQ(blendedAsSpan(pixels, texels, premultiplied), blendedOneByOne(pixels, texels, premultiplied))
                << "alpha " << alpha;
        }
    }
}

// Runs of texels of one kind, of the lengths given, over a pixel pattern.
struct RunsCase {
    const char* name;
    std::vector<int> runs;  // lengths, the kinds taken in turn: opaque, clear, half, clear with colour
};

TEST(PlainSpan, RunsOfOpaqueAndClearTexelsOfAnyLengthAndPlace) {
    const RunsCase cases[] = {
        {"one pixel", {1}},
        {"shorter than four", {3}},
        {"four of each", {4, 4, 4, 4}},
        {"runs across the groups of four", {5, 3, 6, 2, 7, 1}},
        {"long runs and a tail", {17, 33, 9, 12, 3}},
        {"a clear run ending in colour", {0, 8, 0, 5}},
    };
    for (const RunsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> texels, pixels;
        for (std::size_t r = 0; r < c.runs.size(); ++r) {
            for (int i = 0; i < c.runs[r]; ++i) {
                const auto v = static_cast<std::uint8_t>(texels.size() * 37 / 4);
                switch (r % 4) {
                    case 0: texels.insert(texels.end(), {v, 20, 200, 255}); break;
                    case 1: texels.insert(texels.end(), {0, 0, 0, 0}); break;
                    case 2: texels.insert(texels.end(), {v, 90, 60, 128}); break;
                    default: texels.insert(texels.end(), {v, 5, 0, 0}); break;
                }
                pixels.insert(pixels.end(), {static_cast<std::uint8_t>(255 - v), 100, v, static_cast<std::uint8_t>(v | 1)});
            }
        }
        for (const bool premultiplied : {false, true}) {
            EXPECT_EQ(blendedAsSpan(pixels, texels, premultiplied), blendedOneByOne(pixels, texels, premultiplied))
                << "premultiplied " << premultiplied;
        }
    }
}

// The walk gives the sampler's own columns, clamps included, at every scale,
// direction and place of the source, also where the source reaches past the picture.
TEST(ColumnWalk, GivesTheSamplersColumnsAlongARow) {
    struct Case {
        float sourceX, sourceWidth, quadWidth;
        int pictureWidth;
    };
    const Case cases[] = {
        {0, 64, 64, 64},       // one to one
        {3, 20, 24, 64},       // enlarged
        {10, 50, 30, 64},      // reduced
        {0, 2048, 2457.6f, 2048},
        {40, 40, 40, 64},      // reaching 16 texels past the picture's edge
        {0.5f, 7.25f, 3.1f, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourceX);
        const engine::Image picture = *engine::Image::create(c.pictureWidth, 2);
        engine::QuadSource source;
        source.image = &picture;
        source.source = engine::Rect(c.sourceX, 0, c.sourceWidth, 1);
        const raster::Sampler sampler(source, engine::Size(c.quadWidth, 1));
        const std::int64_t width = std::llround(c.quadWidth * 2 * raster::kOne);
        for (const std::int64_t step : {width / 37, -width / 37, std::int64_t{2 * raster::kOne}, -std::int64_t{2 * raster::kOne},
                                        std::int64_t{2 * raster::kOne} * 5 / 6, std::int64_t{1}}) {
            // From a little before the quad to a little past it, as clamped spans read.
            const std::int64_t start = step > 0 ? -width / 8 : width + width / 8;
            raster::ColumnWalk walk = sampler.columns(start, step);
            for (int k = 0; k < 300; ++k) {
                ASSERT_EQ(walk.column(), sampler.column(start + k * step, 0)) << "step " << step << " pixel " << k;
                walk.next();
            }
        }
    }
}

}  // namespace
