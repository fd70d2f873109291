#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/render/QuadSource.h"

namespace engine {

// A corner of a quad as a drawing device takes it: where it lands on the
// target (y upward) and the point of the picture it shows (pixels, y downward).
struct QuadCorner {
    Vec2 position;
    Vec2 picture;
};

// How a quad's rectangle and its source in the picture correspond, for
// devices that draw quads by their corners: flips and a source stored
// rotated in its sheet are undone here. A pixel centre then shows the same
// picture point on a device as on the software canvas.
class QuadPicture {
public:
    QuadPicture(const QuadSource& source, const Rect& local);

    // The part of the picture the quad shows (pixels, y downward); for a
    // rotated source its sides are swapped.
    const Rect& region() const { return m_region; }
    // The corners of the part of the quad that shows `part` of the region,
    // going round it, under the transform from local to target coordinates.
    std::array<QuadCorner, 4> corners(const Rect& part, const AffineTransform& toTarget) const;

private:
    // A picture point to the quad's own coordinates.
    Vec2 toLocal(Vec2 picture) const;

    QuadSource m_source;
    Rect m_local;
    Rect m_region;
};

}  // namespace engine
