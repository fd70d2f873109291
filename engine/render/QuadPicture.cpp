/*
 * Maps points of the picture back to the quad's local space, then through the transform to the
 * target, giving each corner a matching pair of positions.
 */
#include "engine/render/QuadPicture.h"

namespace engine {

QuadPicture::QuadPicture(const QuadSource& source, const Rect& local) : m_source(source), m_local(local) {
    const Rect& s = source.source;
    m_region = source.rotated ? Rect(s.origin, Size(s.size.height, s.size.width)) : s;
}

Vec2 QuadPicture::toLocal(Vec2 picture) const {
    const Rect& s = m_source.source;
    // Upright source coordinates from its top-left corner.
    const float across = m_source.rotated ? picture.y - s.minY() : picture.x - s.minX();
    // For a rotated source at (10, 20) with upright size 30 x 50, picture point (60, 20) gives
    // across 0 and down 10 + 50 - 60 = 0, the upright top-left.
    const float down = m_source.rotated ? s.minX() + s.size.height - picture.x : picture.y - s.minY();
    const float w = m_local.size.width, h = m_local.size.height;
    const float x = across * w / s.size.width;
    const float y = down * h / s.size.height;
    // Picture y runs down and local y up, so the unflipped case is the one that subtracts.
    return Vec2(m_local.minX() + (m_source.flipX ? w - x : x), m_local.minY() + (m_source.flipY ? y : h - y));
}

std::array<QuadCorner, 4> QuadPicture::corners(const Rect& part, const AffineTransform& toTarget) const {
    const Vec2 points[4] = {Vec2(part.minX(), part.minY()), Vec2(part.maxX(), part.minY()),
                            Vec2(part.maxX(), part.maxY()), Vec2(part.minX(), part.maxY())};
    std::array<QuadCorner, 4> corners;
    for (int i = 0; i < 4; ++i) {
        corners[i] = QuadCorner{toTarget.apply(toLocal(points[i])), points[i]};
    }
    return corners;
}

}  // namespace engine
