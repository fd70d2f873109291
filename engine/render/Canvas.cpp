#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/image/PngCodec.h"

namespace engine {

namespace {

// Fixed point: 16 fractional bits; quad coordinates use one more (half units)
// so that pixel centres are whole numbers.
constexpr std::int64_t kOne = std::int64_t{1} << 16;
constexpr int kQuadShift = 17;
// Beyond these the quad is degenerate or absurd and is not drawn.
constexpr double kLargestCoefficient = 16777216.0;     // 2^24
constexpr double kLargestTranslation = 274877906944.0;  // 2^38

std::int64_t fixed(double value, std::int64_t one) {
    return std::llround(value * static_cast<double>(one));
}

// The first pixel whose centre is at or past `edge`, limited to [0, limit].
int pixelEdge(double edge, int limit) {
    if (std::isnan(edge)) {
        return 0;
    }
    const double clamped = std::clamp(edge - 0.5, -1.0, static_cast<double>(limit));
    return std::clamp(static_cast<int>(std::ceil(clamped)), 0, limit);
}

// Framebuffer pixel centres in a quad's own coordinates, in 1/2^17 of a local unit.
class QuadMapping {
public:
    static std::optional<QuadMapping> make(const Rect& local, const AffineTransform& m) {
        const double w = local.size.width;
        const double h = local.size.height;
        if (!(w > 0 && h > 0 && w <= kLargestCoefficient && h <= kLargestCoefficient)) {
            return std::nullopt;
        }
        const double a = m.a, b = m.b, c = m.c, d = m.d;
        const double tx = a * local.minX() + c * local.minY() + m.tx;
        const double ty = b * local.minX() + d * local.minY() + m.ty;
        const double det = a * d - b * c;
        if (!std::isfinite(det) || std::fabs(det) < 1e-12) {
            return std::nullopt;
        }
        const double inverse[6] = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det,
                                   (b * tx - a * ty) / det};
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
        mapping.m_ut = fixed(inverse[4], 2 * kOne);
        mapping.m_vt = fixed(inverse[5], 2 * kOne);
        mapping.width = fixed(w, 2 * kOne);
        mapping.height = fixed(h, 2 * kOne);
        mapping.box = m.apply(local);
        return mapping;
    }

    std::int64_t u(int x, int y) const { return m_ua * (2 * x + 1) + m_uc * (2 * y + 1) + m_ut; }
    std::int64_t v(int x, int y) const { return m_vb * (2 * x + 1) + m_vd * (2 * y + 1) + m_vt; }
    // What u and v grow by from one pixel to the next along a row.
    std::int64_t uStep() const { return 2 * m_ua; }
    std::int64_t vStep() const { return 2 * m_vb; }

    std::int64_t width = 0;
    std::int64_t height = 0;
    Rect box;

private:
    std::int64_t m_ua = 0, m_uc = 0, m_ut = 0;
    std::int64_t m_vb = 0, m_vd = 0, m_vt = 0;
};

// Upright source coordinates (quad units, origin top-left) to a texel.
class Sampler {
public:
    Sampler(const QuadSource& source, Size quad) : m_image(*source.image), m_rotated(source.rotated) {
        const Rect& s = source.source;
        m_x = fixed(s.minX(), kOne);
        m_y = fixed(s.minY(), kOne);
        m_width = std::max<std::int64_t>(1, fixed(s.size.width, kOne));
        m_height = std::max<std::int64_t>(1, fixed(s.size.height, kOne));
        // Texels per local unit.
        m_stepX = fixed(static_cast<double>(s.size.width) / quad.width, kOne);
        m_stepY = fixed(static_cast<double>(s.size.height) / quad.height, kOne);
    }

    Color4B at(std::int64_t u, std::int64_t v) const {
        const std::int64_t s = std::clamp<std::int64_t>((u * m_stepX) >> kQuadShift, 0, m_width - 1);
        const std::int64_t t = std::clamp<std::int64_t>((v * m_stepY) >> kQuadShift, 0, m_height - 1);
        const std::int64_t column = m_rotated ? m_x + (m_height - 1 - t) : m_x + s;
        const std::int64_t row = m_rotated ? m_y + s : m_y + t;
        const int x = static_cast<int>(std::clamp<std::int64_t>(column >> 16, 0, m_image.width() - 1));
        const int y = static_cast<int>(std::clamp<std::int64_t>(row >> 16, 0, m_image.height() - 1));
        return m_image.pixel(x, y);
    }

private:
    const Image& m_image;
    bool m_rotated;
    std::int64_t m_x, m_y, m_width, m_height, m_stepX, m_stepY;
};

int multiply(int a, int b) {
    return (a * b + 127) / 255;
}

void blendInto(std::uint8_t* out, Color4B texel, Color4B tint, bool premultiplied, BlendMode blend) {
    // The two common cases of alpha blending under a plain white tint, with
    // the same result as the arithmetic below: an opaque texel replaces the
    // pixel, and an empty one leaves it as it is.
    if (blend == BlendMode::Alpha && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
        if (texel.a == 255) {
            out[0] = texel.r;
            out[1] = texel.g;
            out[2] = texel.b;
            out[3] = 255;
            return;
        }
        if (texel.a == 0 && (!premultiplied || (texel.r == 0 && texel.g == 0 && texel.b == 0))) {
            return;
        }
    }
    const int alpha = multiply(texel.a, tint.a);
    const int scale = premultiplied ? tint.a : alpha;
    const int colour[3] = {multiply(texel.r, tint.r), multiply(texel.g, tint.g), multiply(texel.b, tint.b)};
    switch (blend) {
        case BlendMode::Opaque:
            for (int i = 0; i < 3; ++i) {
                out[i] = static_cast<std::uint8_t>(colour[i]);
            }
            out[3] = static_cast<std::uint8_t>(alpha);
            return;
        case BlendMode::Additive:
            for (int i = 0; i < 3; ++i) {
                out[i] = static_cast<std::uint8_t>(std::min(255, out[i] + multiply(colour[i], scale)));
            }
            out[3] = static_cast<std::uint8_t>(std::min(255, out[3] + alpha));
            return;
        case BlendMode::Alpha:
            for (int i = 0; i < 3; ++i) {
                out[i] = static_cast<std::uint8_t>(std::min(255, multiply(colour[i], scale) + multiply(out[i], 255 - alpha)));
            }
            out[3] = static_cast<std::uint8_t>(std::min(255, alpha + multiply(out[3], 255 - alpha)));
            return;
    }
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

void Canvas::pushClip(const Rect& rect) {
    m_clips.push_back(rect);
}

void Canvas::popClip() {
    if (!m_clips.empty()) {
        m_clips.pop_back();
    }
}

Canvas::PixelBox Canvas::clipBox() const {
    PixelBox box{0, 0, width(), height()};
    for (const Rect& clip : m_clips) {
        box.x0 = std::max(box.x0, pixelEdge(clip.minX(), width()));
        box.x1 = std::min(box.x1, pixelEdge(clip.maxX(), width()));
        box.y0 = std::max(box.y0, pixelEdge(clip.minY(), height()));
        box.y1 = std::min(box.y1, pixelEdge(clip.maxY(), height()));
    }
    return box;
}

namespace {

// Visits every pixel of the box whose centre lies inside the quad, with the
// upright quad coordinates (origin top-left) the texel lookup takes.
template <class Visit>
void forEachCoveredPixel(const QuadMapping& mapping, int x0, int y0, int x1, int y1, bool flipX, bool flipY,
                         Visit visit) {
    const std::int64_t uStep = mapping.uStep();
    const std::int64_t vStep = mapping.vStep();
    for (int y = y0; y < y1; ++y) {
        std::int64_t u = mapping.u(x0, y) - uStep;
        std::int64_t v = mapping.v(x0, y) - vStep;
        for (int x = x0; x < x1; ++x) {
            u += uStep;
            v += vStep;
            if (u < 0 || v < 0 || u >= mapping.width || v >= mapping.height) {
                continue;
            }
            const std::int64_t across = flipX ? mapping.width - 1 - u : u;
            const std::int64_t down = flipY ? v : mapping.height - 1 - v;
            visit(x, y, across, down);
        }
    }
}

}  // namespace

void Canvas::drawQuad(const QuadSource& source, const Rect& local, const AffineTransform& toCanvas, Color4B tint,
                      BlendMode blend) {
    const Rect& s = source.source;
    const bool usable = source.image && !source.image->empty() && s.size.width > 0 && s.size.height > 0 &&
                        s.minX() >= 0 && s.minY() >= 0 && s.maxX() <= Image::kMaxDimension &&
                        s.maxY() <= Image::kMaxDimension;
    const std::optional<QuadMapping> mapping = usable ? QuadMapping::make(local, toCanvas) : std::nullopt;
    if (!mapping || tint.a == 0) {
        return;
    }
    const PixelBox clip = clipBox();
    // One pixel of slack around the float bounds; the exact test is per pixel.
    const int x0 = std::max(clip.x0, pixelEdge(mapping->box.minX() - 1, width()));
    const int x1 = std::min(clip.x1, pixelEdge(mapping->box.maxX() + 1, width()));
    const int y0 = std::max(clip.y0, pixelEdge(mapping->box.minY() - 1, height()));
    const int y1 = std::min(clip.y1, pixelEdge(mapping->box.maxY() + 1, height()));
    const Sampler sampler(source, local.size);
    std::uint8_t* data = m_pixels.data().data();
    const int rows = height();
    const int columns = width();
    forEachCoveredPixel(*mapping, x0, y0, x1, y1, source.flipX, source.flipY,
                        [&](int x, int y, std::int64_t u, std::int64_t v) {
                            std::uint8_t* out = data + (static_cast<std::size_t>(rows - 1 - y) * columns + x) * 4;
                            blendInto(out, sampler.at(u, v), tint, source.premultiplied, blend);
                        });
}

void Canvas::fillRect(const Rect& local, const AffineTransform& toCanvas, Color4B color, BlendMode blend) {
    static const std::optional<Image> white = Image::create(1, 1, Color4B(255, 255, 255, 255));
    QuadSource source;
    source.image = &*white;
    source.source = Rect(0, 0, 1, 1);
    drawQuad(source, local, toCanvas, color, blend);
}

void Canvas::strokeRect(const Rect& local, const AffineTransform& toCanvas, Color4B color, float thickness) {
    const float t = std::min({thickness, local.size.width / 2, local.size.height / 2});
    if (!(t > 0)) {
        return;
    }
    const float x = local.minX(), y = local.minY(), w = local.size.width, h = local.size.height;
    fillRect(Rect(x, y, w, t), toCanvas, color);
    fillRect(Rect(x, y + h - t, w, t), toCanvas, color);
    fillRect(Rect(x, y + t, t, h - 2 * t), toCanvas, color);
    fillRect(Rect(x + w - t, y + t, t, h - 2 * t), toCanvas, color);
}

std::optional<Bytes> Canvas::encodePng() const {
    return engine::encodePng(m_pixels);
}

bool Canvas::savePng(const std::string& fullPath) const {
    return savePngFile(m_pixels, fullPath);
}

}  // namespace engine
