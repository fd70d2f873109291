#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/image/PngCodec.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/QuadCoverage.h"
#include "engine/render/QuadRaster.h"
#include "engine/render/RowWorkers.h"
#include "engine/render/RowWriters.h"

namespace engine {

namespace {

using raster::PlainWriter;
using raster::TintedWriter;
using raster::pixelEdge;
using raster::QuadMapping;
using raster::Sampler;

// What every pixel of one quad needs.
struct QuadPass {
    const QuadMapping& mapping;
    const Sampler& sampler;
    const QuadSource& source;
    Color4B tint;
    BlendMode blend;
};

// The covered pixels of one row, left to right; `rowOut` is the row's first
// byte. Everything the loops read is copied into locals first: the pixels
// are written through byte pointers, which could otherwise alias any of it.
template <class Writer>
void drawRow(const QuadPass& pass, const Writer& write, std::uint8_t* rowOut, int y, QuadMapping::Span span) {
    const QuadMapping& m = pass.mapping;
    const Sampler sampler = pass.sampler;
    const bool flipX = pass.source.flipX;
    const bool flipY = pass.source.flipY;
    const std::int64_t u = m.u(span.first, y);
    const std::int64_t v = m.v(span.first, y);
    // Upright coordinates from the top-left, as the sampler takes them.
    std::int64_t across = flipX ? m.width - 1 - u : u;
    std::int64_t down = flipY ? v : m.height - 1 - v;
    const std::int64_t acrossStep = flipX ? -m.uStep() : m.uStep();
    const std::int64_t downStep = flipY ? m.vStep() : -m.vStep();
    std::uint8_t* out = rowOut + static_cast<std::size_t>(span.first) * 4;
    if (downStep == 0 && !sampler.rotated()) {
        // The whole row reads one row of texels.
        raster::drawWalkedRow(write, out, span.end - span.first, sampler.texel(0, sampler.row(across, down)),
                      sampler.columns(across, acrossStep));
        return;
    }
    std::uint8_t* const end = rowOut + static_cast<std::size_t>(span.end) * 4;
    for (; out != end; out += 4, across += acrossStep, down += downStep) {
        write(out, sampler.at(across, down));
    }
}

// Quads of fewer pixels are drawn on the calling thread alone: sharing them
// out would cost more than it saves.
constexpr int kSharedPixels = 32768;

template <class Writer>
void drawRows(const QuadPass& pass, const Writer& write, int x0, int y0, int x1, int y1, Image& pixels) {
    std::uint8_t* const data = pixels.data().data();
    for (int y = y0; y < y1; ++y) {
        const QuadMapping::Span span = pass.mapping.span(y, x0, x1);
        if (span.first < span.end) {
            drawRow(pass, write, data + static_cast<std::size_t>(pixels.height() - 1 - y) * pixels.stride(), y, span);
        }
    }
}

template <class Writer>
void drawRowsShared(const QuadPass& pass, const Writer& write, int x0, int y0, int x1, int y1, Image& pixels) {
    const int rows = y1 - y0;
    RowWorkers& workers = RowWorkers::instance();
    if (static_cast<std::int64_t>(x1 - x0) * rows < kSharedPixels || workers.shares() == 1) {
        drawRows(pass, write, x0, y0, x1, y1, pixels);
        return;
    }
    const int shares = workers.shares();
    workers.run([&](int share) {
        drawRows(pass, write, x0, y0 + rows * share / shares, x1, y0 + rows * (share + 1) / shares, pixels);
    });
}

}  // namespace

std::optional<Canvas> Canvas::create(int width, int height) {
    std::optional<Image> pixels = Image::create(width, height, Color4B(0, 0, 0, 255));
    if (!pixels) {
        return std::nullopt;
    }
    return Canvas(std::move(*pixels));
}

void Canvas::clear(Color4B color) {
    std::vector<std::uint8_t>& data = m_pixels.data();
    if (data.empty()) {
        return;
    }
    const std::uint8_t pixel[4] = {color.r, color.g, color.b, color.a};
    std::memcpy(data.data(), pixel, 4);
    // Doubling copies: the filled part is copied onto the rest.
    for (std::size_t filled = 4; filled < data.size(); filled *= 2) {
        std::memcpy(data.data() + filled, data.data(), std::min(filled, data.size() - filled));
    }
}

void Canvas::drawQuad(const QuadSource& source, const Rect& local, const AffineTransform& toCanvas, Color4B tint,
                      BlendMode blend) {
    const std::optional<QuadMapping> mapping =
        raster::usableSource(source) ? QuadMapping::make(local, toCanvas) : std::nullopt;
    if (!mapping || tint.a == 0) {
        return;
    }
    const PixelBox clip = m_clips.box(width(), height());
    // One pixel of slack around the float bounds; the exact test is per row.
    PixelBox box;
    box.x0 = std::max(clip.x0, pixelEdge(mapping->box.minX() - 1, width()));
    box.x1 = std::min(clip.x1, pixelEdge(mapping->box.maxX() + 1, width()));
    box.y0 = std::max(clip.y0, pixelEdge(mapping->box.minY() - 1, height()));
    box.y1 = std::min(clip.y1, pixelEdge(mapping->box.maxY() + 1, height()));
    if (box.x0 >= box.x1 || box.y0 >= box.y1 || coverageOf(source, tint, blend) == QuadCoverage::Clear) {
        return;
    }
    const Sampler sampler(source, local.size);
    const QuadPass pass{*mapping, sampler, source, tint, blend};
    const bool plain = blend == BlendMode::Alpha && tint == Color4B(255, 255, 255, 255);
    if (plain) {
        drawRowsShared(pass, PlainWriter{source.premultiplied}, box.x0, box.y0, box.x1, box.y1, m_pixels);
    } else {
        drawRowsShared(pass, TintedWriter{tint, blend, source.premultiplied}, box.x0, box.y0, box.x1, box.y1, m_pixels);
    }
}

void Canvas::fillRect(const Rect& local, const AffineTransform& toCanvas, Color4B color, BlendMode blend) {
    static const std::optional<Image> white = Image::create(1, 1, Color4B(255, 255, 255, 255));
    QuadSource source;
    source.image = &*white;
    source.source = Rect(0, 0, 1, 1);
    drawQuad(source, local, toCanvas, color, blend);
}

std::optional<Bytes> Canvas::encodePng() const {
    return engine::encodePng(m_pixels);
}

bool Canvas::savePng(const std::string& fullPath) const {
    return savePngFile(m_pixels, fullPath);
}

}  // namespace engine
