#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/image/Image.h"
#include "engine/render/QuadSource.h"

namespace engine {

// The software canvas's integer arithmetic for one quad: which framebuffer
// pixels it covers and which texel each of them takes. Pixel centres are
// mapped back into the quad's own coordinates in fixed point, so the same
// calls give the same bytes on every machine.
namespace raster {

// Fixed point: 16 fractional bits; quad coordinates use one more (half
// units) so that pixel centres are whole numbers.
constexpr std::int64_t kOne = std::int64_t{1} << 16;
constexpr int kQuadShift = 17;

// The first pixel whose centre is at or past `edge`, limited to [0, limit].
int pixelEdge(double edge, int limit);

// Framebuffer pixel centres in a quad's own coordinates, in 1/2^17 of a
// local unit, with the origin at the quad's lower left.
class QuadMapping {
public:
    // nullopt when the quad is degenerate or absurdly large.
    static std::optional<QuadMapping> make(const Rect& local, const AffineTransform& toCanvas);

    std::int64_t u(int x, int y) const { return m_ua * (2 * x + 1) + m_uc * (2 * y + 1) + m_ut; }
    std::int64_t v(int x, int y) const { return m_vb * (2 * x + 1) + m_vd * (2 * y + 1) + m_vt; }
    // What u and v grow by from one pixel to the next along a row.
    std::int64_t uStep() const { return 2 * m_ua; }
    std::int64_t vStep() const { return 2 * m_vb; }
    // Whether the quad is upright on the framebuffer (scaled, flipped, moved,
    // not turned): a row of pixels stays on one row of the quad, and a column
    // of pixels on one column.
    bool upright() const { return m_uc == 0 && m_vb == 0; }

    // The pixels of row y within [x0, x1) whose centres lie inside the quad,
    // as [first, end); first == end when none do.
    struct Span {
        int first = 0;
        int end = 0;
    };
    Span span(int y, int x0, int x1) const;

    std::int64_t width = 0;   // the quad's sides in the units of u and v
    std::int64_t height = 0;
    Rect box;                 // the quad's bounds on the framebuffer

private:
    std::int64_t m_ua = 0, m_uc = 0, m_ut = 0;
    std::int64_t m_vb = 0, m_vd = 0, m_vt = 0;
};

// The texel columns of a row of pixels that reads one row of texels, pixel
// after pixel: the columns the sampler gives, walked with a whole part and
// a remainder instead of a multiplication and two clamps per pixel.
class ColumnWalk {
public:
    // The column before clamping grows from floor(start / 2^33) by step / 2^33
    // a pixel, and is then kept within [lo, hi].
    ColumnWalk(std::int64_t start, std::int64_t step, int lo, int hi);

    int column() const { return static_cast<int>(std::clamp<std::int64_t>(m_column, m_lo, m_hi)); }
    void next() {
        m_column += m_whole;
        m_rest += m_part;
        if (m_rest >= kDenominator) {
            m_rest -= kDenominator;
            ++m_column;
        }
    }


private:
    static constexpr std::int64_t kDenominator = std::int64_t{1} << 33;

    std::int64_t m_column, m_rest, m_whole, m_part;
    std::int64_t m_lo, m_hi;
};

// Upright quad coordinates (quad units, origin top-left) to a texel, nearest.
class Sampler {
public:
    Sampler(const QuadSource& source, Size quad);

    // The texel's column and row in the picture.
    int column(std::int64_t across, std::int64_t down) const {
        const std::int64_t column = m_rotated ? m_x + (m_height - 1 - t(down)) : m_x + s(across);
        return static_cast<int>(std::clamp<std::int64_t>(column >> 16, 0, m_lastColumn));
    }
    int row(std::int64_t across, std::int64_t down) const {
        const std::int64_t row = m_rotated ? m_y + s(across) : m_y + t(down);
        return static_cast<int>(std::clamp<std::int64_t>(row >> 16, 0, m_lastRow));
    }
    // The texel's four bytes.
    const std::uint8_t* texel(int column, int row) const {
        return m_texels + static_cast<std::size_t>(row) * m_stride + static_cast<std::size_t>(column) * 4;
    }
    const std::uint8_t* at(std::int64_t across, std::int64_t down) const {
        return texel(column(across, down), row(across, down));
    }

    bool rotated() const { return m_rotated; }
    // The columns along a row that reads one row of texels (not rotated),
    // `across` growing by `step` a pixel.
    ColumnWalk columns(std::int64_t across, std::int64_t step) const;

private:
    // Texel positions in 1/2^16 of a texel from the source's corner.
    std::int64_t s(std::int64_t across) const {
        return std::clamp<std::int64_t>((across * m_stepX) >> kQuadShift, 0, m_width - 1);
    }
    std::int64_t t(std::int64_t down) const {
        return std::clamp<std::int64_t>((down * m_stepY) >> kQuadShift, 0, m_height - 1);
    }

    // Plain values rather than the picture itself: the drawing loops copy
    // the sampler so that these stay in registers while pixels are written.
    const std::uint8_t* m_texels;
    std::size_t m_stride;
    int m_lastColumn, m_lastRow;
    bool m_rotated;
    std::int64_t m_x, m_y, m_width, m_height, m_stepX, m_stepY;
};

// Whether the source can be drawn at all: a picture, a positive rectangle
// inside the picture limits.
bool usableSource(const QuadSource& source);

}  // namespace raster
}  // namespace engine
