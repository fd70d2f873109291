/*
 * Does the fixed-point work of drawing a quad. QuadMapping::make inverts the transform once, span
 * then solves for the pixels of a row that fall inside, and Sampler turns quad coordinates into
 * texels, with ColumnWalk as its incremental form for unrotated rows. Floating point is used only
 * in setup; the per-pixel steps are integer.
 */
#include "engine/render/QuadRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/image/Image.h"

namespace engine::raster {

namespace {

// Beyond these the quad is degenerate or absurd and is not drawn.
constexpr double kLargestCoefficient = 16777216.0;     // 2^24
// Scaled by 2^17, the largest translation becomes 2^55, which leaves headroom in 64 bits for the
// pixel terms added to it.
constexpr double kLargestTranslation = 274877906944.0;  // 2^38

std::int64_t fixed(double value, std::int64_t one) {
    return std::llround(value * static_cast<double>(one));
}

// Division rounded down and up, for a positive divisor.
std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    // Plain division truncates towards zero, giving -7 / 2 = -3; this gives -((7 + 1) / 2) = -4.
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

std::int64_t ceilDiv(std::int64_t n, std::int64_t d) {
    return -floorDiv(-n, d);
}

// Narrows the steps k in [lo, hi) to those where 0 <= f0 + k * step < limit.
void keepInside(std::int64_t f0, std::int64_t step, std::int64_t limit, std::int64_t& lo, std::int64_t& hi) {
    if (step == 0) {
        if (f0 < 0 || f0 >= limit) {
            hi = lo;
        }
        return;
    }
    if (step > 0) {
        // With f0 = -5, step 3 and limit 10, lo becomes 2 (value 1) and hi becomes 5, since k = 4
        // gives 7 and k = 5 gives 10, which is outside.
        lo = std::max(lo, ceilDiv(-f0, step));
        hi = std::min(hi, floorDiv(limit - 1 - f0, step) + 1);
        return;
    }
    const std::int64_t down = -step;
    hi = std::min(hi, floorDiv(f0, down) + 1);
    lo = std::max(lo, ceilDiv(f0 - (limit - 1), down));
}

}  // namespace

int pixelEdge(double edge, int limit) {
    if (std::isnan(edge)) {
        return 0;
    }
    // Clamped before the cast, because converting an out-of-range double to int is undefined. Edge
    // 2.5 gives pixel 2, whose centre lies exactly on it; edge 2.6 gives 3.
    const double clamped = std::clamp(edge - 0.5, -1.0, static_cast<double>(limit));
    return std::clamp(static_cast<int>(std::ceil(clamped)), 0, limit);
}

std::optional<QuadMapping> QuadMapping::make(const Rect& local, const AffineTransform& m) {
    const double w = local.size.width;
    const double h = local.size.height;
    // Written as a negated test so that NaN sides are refused too.
    if (!(w > 0 && h > 0 && w <= kLargestCoefficient && h <= kLargestCoefficient)) {
        return std::nullopt;
    }
    const double a = m.a, b = m.b, c = m.c, d = m.d;
    // Where the rectangle's lower-left corner lands; inverting about it puts the origin of u and v
    // at that corner.
    const double tx = a * local.minX() + c * local.minY() + m.tx;
    const double ty = b * local.minX() + d * local.minY() + m.ty;
    const double det = a * d - b * c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) {
        return std::nullopt;
    }
    const double inverse[6] = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    for (int i = 0; i < 6; ++i) {
        const double limit = i < 4 ? kLargestCoefficient : kLargestTranslation;
        if (!std::isfinite(inverse[i]) || std::fabs(inverse[i]) > limit) {
            return std::nullopt;
        }
    }
    QuadMapping mapping;
    mapping.m_ua = fixed(inverse[0], kOne);
    mapping.m_vb = fixed(inverse[1], kOne);
    mapping.m_uc = fixed(inverse[2], kOne);
    mapping.m_vd = fixed(inverse[3], kOne);
    // Pixel centres enter as 2x + 1, twice their value, so coefficients carry 16 fractional bits
    // while translations and sides carry 17. With a coefficient of 1, pixel 3 gives 7 * 65536 =
    // 3.5 * 2^17.
    mapping.m_ut = fixed(inverse[4], 2 * kOne);
    mapping.m_vt = fixed(inverse[5], 2 * kOne);
    mapping.width = fixed(w, 2 * kOne);
    mapping.height = fixed(h, 2 * kOne);
    mapping.box = m.apply(local);
    return mapping;
}

QuadMapping::Span QuadMapping::span(int y, int x0, int x1) const {
    if (x0 >= x1) {
        return {x0, x0};
    }
    std::int64_t lo = 0;
    std::int64_t hi = x1 - x0;
    // Steps are counted from x0, and the second call narrows what the first left, so the result
    // satisfies both axes.
    keepInside(u(x0, y), uStep(), width, lo, hi);
    keepInside(v(x0, y), vStep(), height, lo, hi);
    if (lo >= hi) {
        return {x0, x0};
    }
    return {x0 + static_cast<int>(lo), x0 + static_cast<int>(hi)};
}

Sampler::Sampler(const QuadSource& source, Size quad)
    : m_texels(source.image->data().data()),
      m_stride(source.image->stride()),
      m_lastColumn(source.image->width() - 1),
      m_lastRow(source.image->height() - 1),
      m_rotated(source.rotated) {
    const Rect& s = source.source;
    m_x = fixed(s.minX(), kOne);
    m_y = fixed(s.minY(), kOne);
    // At least 1, so that the upper clamp bound of width - 1 cannot drop below 0.
    m_width = std::max<std::int64_t>(1, fixed(s.size.width, kOne));
    m_height = std::max<std::int64_t>(1, fixed(s.size.height, kOne));
    // Texels per local unit.
    m_stepX = fixed(static_cast<double>(s.size.width) / quad.width, kOne);
    m_stepY = fixed(static_cast<double>(s.size.height) / quad.height, kOne);
}

ColumnWalk::ColumnWalk(std::int64_t start, std::int64_t step, int lo, int hi)
    : m_column(start >> 33),
      m_rest(start & (kDenominator - 1)),
      m_whole(step >> 33),
      m_part(step & (kDenominator - 1)),
      m_lo(lo),
      m_hi(hi) {}

// column() is clamp((m_x + clamp((across * m_stepX) >> 17, 0, m_width - 1)) >> 16, 0, m_lastColumn).
// The shifts nest into one, floor((m_x * 2^17 + across * m_stepX) / 2^33), and
// both clamps, being of increasing functions, into one clamp of that.
ColumnWalk Sampler::columns(std::int64_t across, std::int64_t step) const {
    const auto keep = [this](std::int64_t column) {
        return static_cast<int>(std::clamp<std::int64_t>(column >> 16, 0, m_lastColumn));
    };
    // The limits are the source's own first and last columns: a source 4 wide at x = 8 stays
    // within 8 to 11.
    return ColumnWalk(m_x * (std::int64_t{1} << kQuadShift) + across * m_stepX, step * m_stepX, keep(m_x),
                      keep(m_x + m_width - 1));
}

bool usableSource(const QuadSource& source) {
    const Rect& s = source.source;
    // An empty image would give the sampler a last column of -1 and so an inverted clamp range.
    // The rectangle may still reach past the actual picture; the sampler holds such reads to the
    // last column and row.
    return source.image && !source.image->empty() && s.size.width > 0 && s.size.height > 0 && s.minX() >= 0 &&
           s.minY() >= 0 && s.maxX() <= Image::kMaxDimension && s.maxY() <= Image::kMaxDimension;
}

}  // namespace engine::raster
