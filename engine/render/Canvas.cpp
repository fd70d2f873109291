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
#include "engine/textures/AlphaBlocks.h"
#include "engine/textures/Texture.h"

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
    // For an upright quad, the texel column of every pixel column of the
    // box from x0 on (every row takes the same ones); else null.
    const int* columns;
    int x0;
};

// Upright coordinates from the top-left of the quad, as the sampler takes them.
std::int64_t acrossAt(const QuadPass& pass, int x, int y) {
    const std::int64_t u = pass.mapping.u(x, y);
    return pass.source.flipX ? pass.mapping.width - 1 - u : u;
}
std::int64_t acrossStep(const QuadPass& pass) {
    return pass.source.flipX ? -pass.mapping.uStep() : pass.mapping.uStep();
}

// The covered pixels of one row, left to right; `rowOut` is the row's first
// byte. Everything the loops read is copied into locals first: the pixels
// are written through byte pointers, which could otherwise alias any of it.
template <class Writer>
void drawRow(const QuadPass& pass, const Writer& write, RowCoverage& coverage, std::uint8_t* rowOut, int y,
             QuadMapping::Span span) {
    const QuadMapping& m = pass.mapping;
    const Sampler sampler = pass.sampler;
    const bool flipY = pass.source.flipY;
    std::int64_t across = acrossAt(pass, span.first, y);
    const std::int64_t v = m.v(span.first, y);
    std::int64_t down = flipY ? v : m.height - 1 - v;
    const std::int64_t downStep = flipY ? m.vStep() : -m.vStep();
    std::uint8_t* out = rowOut + static_cast<std::size_t>(span.first) * 4;
    const int count = span.end - span.first;
    if (downStep == 0 && !sampler.rotated()) {
        // The whole row reads one row of texels.
        const int row = sampler.row(across, down);
        const std::uint8_t* const texels = sampler.texel(0, row);
        if (pass.columns) {
            write.listed(out, count, raster::TexelRow{texels, row}, pass.columns + (span.first - pass.x0), coverage);
        } else {
            write.walked(out, count, texels, sampler.columns(across, acrossStep(pass)));
        }
        return;
    }
    const std::int64_t step = acrossStep(pass);
    for (std::uint8_t* const end = out + static_cast<std::size_t>(count) * 4; out != end; out += 4) {
        write(out, sampler.at(across, down));
        across += step;
        down += downStep;
    }
}

// The texel columns of the box of an upright quad, into `columns`.
const int* listColumns(const QuadPass& pass, const PixelBox& box, std::vector<int>& columns) {
    columns.resize(static_cast<std::size_t>(box.x1 - box.x0));
    raster::ColumnWalk walk = pass.sampler.columns(acrossAt(pass, box.x0, box.y0), acrossStep(pass));
    for (int& column : columns) {
        column = walk.column();
        walk.next();
    }
    return columns.data();
}

// Quads of fewer pixels are drawn on the calling thread alone: sharing them
// out would cost more than it saves.
constexpr int kSharedPixels = 32768;

template <class Writer>
void drawRows(const QuadPass& pass, const Writer& write, int x0, int y0, int x1, int y1, Image& pixels) {
    std::uint8_t* const data = pixels.data().data();
    RowCoverage coverage;  // this thread's own
    for (int y = y0; y < y1; ++y) {
        const QuadMapping::Span span = pass.mapping.span(y, x0, x1);
        if (span.first < span.end) {
            drawRow(pass, write, coverage, data + static_cast<std::size_t>(pixels.height() - 1 - y) * pixels.stride(), y, span);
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
    QuadPass pass{*mapping, sampler, source, nullptr, box.x0};
    if (mapping->upright() && !source.rotated) {
        pass.columns = listColumns(pass, box, m_columns);
    }
    const bool plain = blend == BlendMode::Alpha && tint == Color4B(255, 255, 255, 255);
    if (plain) {
        // The block map is only ever read here, on the calling thread, and by the rows.
        const bool hasBlocks = source.texture && &source.texture->image() == source.image;
        const AlphaBlocks* const blocks = hasBlocks ? &source.texture->alphaBlocks() : nullptr;
        drawRowsShared(pass, PlainWriter{source.premultiplied, blocks}, box.x0, box.y0, box.x1, box.y1, m_pixels);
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
