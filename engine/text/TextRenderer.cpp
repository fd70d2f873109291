/*
 * Lays a text out with TextLayout, sizes a picture from the style's box or the laid-out text, and
 * copies each glyph's coverage into the alpha of the style's colour. measure() and render() share
 * the layout and the side calculation, so their sizes agree when a picture is made. The rasteriser
 * is created on first need from the stored path, and replacing it moves the generation on.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/text/FreeTypeRasterizer.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

// A side past the picture limits comes out as one past them, for Image to refuse.
std::int64_t boxSide(float box, std::int64_t fitted) {
    // The clamp comes before the conversion because a float too large for a 64-bit integer has no
    // defined result. Fractions round up: a box side of 100.2 gives 101.
    const std::int64_t side = box > 0 ? static_cast<std::int64_t>(std::ceil(std::min(box, 1e9f))) : fitted;
    return std::min<std::int64_t>(side, Image::kMaxDimension + 1);
}

// Where content of size `used` starts within `room`. Content larger than the room gives a negative
// start: centring 130 in 100 gives -15, cutting 15 off each side, while end alignment gives -30
// and cuts only the start.
std::int64_t alignedStart(std::int64_t room, std::int64_t used, bool centre, bool end) {
    if (centre) {
        return (room - used) / 2;
    }
    return end ? room - used : 0;
}

void drawGlyph(Image& image, const GlyphBitmap& glyph, std::int64_t penX, std::int64_t baseline, Color3B color) {
    const std::int64_t x0 = penX + glyph.left;
    const std::int64_t y0 = baseline - glyph.top;
    // Glyphs wholly outside are dropped here, which also keeps the remaining positions close
    // enough to the picture for the casts to int below. Partly visible glyphs are clipped pixel by
    // pixel.
    if (x0 >= image.width() || x0 + glyph.width <= 0 || y0 >= image.height() || y0 + glyph.height <= 0) {
        return;
    }
    for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            const int x = static_cast<int>(x0 + column);
            const int y = static_cast<int>(y0 + row);
            // Coverage rows are packed with no padding, so the row stride is the glyph's width.
            const std::uint8_t coverage = glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column];
            if (coverage == 0 || !image.contains(x, y)) {
                continue;
            }
            // Overlapping glyphs keep the stronger coverage.
            if (coverage > image.pixel(x, y).a) {
                image.setPixel(x, y, Color4B(color, coverage));
            }
        }
    }
}

}  // namespace

TextRenderer& TextRenderer::instance() {
    static TextRenderer renderer;
    return renderer;
}

TextRenderer::TextRenderer() = default;

void TextRenderer::setFontPath(const std::string& path) {
    m_fontPath = path;
    // Replaces any installed rasteriser, including one a test supplied. The generation moves on
    // even if the path is the same.
    m_rasterizer = std::make_unique<FreeTypeRasterizer>(path);
    ++m_generation;
}

// The result is null if no rasteriser had been created yet. Handing that null back later restores
// the system font just the same.
std::unique_ptr<GlyphRasterizer> TextRenderer::setRasterizer(std::unique_ptr<GlyphRasterizer> rasterizer) {
    std::unique_ptr<GlyphRasterizer> previous = std::move(m_rasterizer);
    m_rasterizer = std::move(rasterizer);
    ++m_generation;
    return previous;
}

// The reference lasts only until the font or rasteriser is next replaced.
GlyphRasterizer& TextRenderer::rasterizer() {
    if (!m_rasterizer) {
        m_rasterizer = std::make_unique<FreeTypeRasterizer>(m_fontPath);
    }
    return *m_rasterizer;
}

std::optional<Size> TextRenderer::measure(const std::string& text, const TextStyle& style) {
    TextLayout layout;
    if (!TextLayout::build(text, style, rasterizer(), layout)) {
        return std::nullopt;
    }
    return Size(static_cast<float>(boxSide(style.box.width, layout.widest())),
                static_cast<float>(boxSide(style.box.height, layout.height())));
}

std::optional<Image> TextRenderer::render(const std::string& text, const TextStyle& style) {
    TextLayout layout;
    if (!TextLayout::build(text, style, rasterizer(), layout)) {
        return std::nullopt;
    }
    const int width = static_cast<int>(boxSide(style.box.width, layout.widest()));
    const int height = static_cast<int>(boxSide(style.box.height, layout.height()));
    // An empty picture is an ordinary result and is not logged, unlike one beyond the limits.
    if (width == 0 || height == 0) {
        return std::nullopt;
    }
    std::optional<Image> image = Image::create(width, height);
    if (!image) {
        logWarning("text refused: picture of %dx%d beyond the limits", width, height);
        return std::nullopt;
    }
    const std::int64_t top = alignedStart(height, layout.height(), style.verticalAlign == TextVerticalAlign::Center,
                                 style.verticalAlign == TextVerticalAlign::Bottom);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLayout::Line& line = layout.lines[i];
        const std::int64_t left = alignedStart(width, line.width, style.align == TextAlign::Center,
                                      style.align == TextAlign::Right);
        // With a top of 0, a line height of 36 and an ascender of 28, the second line's baseline
        // is at 64.
        const std::int64_t baseline =
            top + static_cast<std::int64_t>(i) * layout.metrics.lineHeight + layout.metrics.ascender;
        for (const TextLayout::Glyph& glyph : line.glyphs) {
            drawGlyph(*image, layout.bitmaps[glyph.bitmap], left + glyph.x, baseline, style.color);
        }
    }
    return image;
}

}  // namespace engine
