#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendMode.h"
#include "engine/render/QuadSource.h"

namespace engine {

// What the node tree draws into: the software canvas, or a drawing device.
// Its coordinates have the origin at the bottom-left, y upward and one unit
// a pixel, like the scene's. Quads are given as a rectangle in some node
// space and the affine transform from that space to the target; a pixel is
// drawn when its centre lies inside the quad and inside the clip.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void clear(Color4B color) = 0;

    // The clip is the intersection of every pushed rectangle (target coordinates).
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;

    // `tint` multiplies the picture's colours; its alpha is the opacity.
    virtual void drawQuad(const QuadSource& source, const Rect& local, const AffineTransform& toTarget, Color4B tint,
                          BlendMode blend) = 0;
    virtual void fillRect(const Rect& local, const AffineTransform& toTarget, Color4B color, BlendMode blend) = 0;

    // Alpha blending, the common case.
    void drawQuad(const QuadSource& source, const Rect& local, const AffineTransform& toTarget, Color4B tint) {
        drawQuad(source, local, toTarget, tint, BlendMode::Alpha);
    }
    void fillRect(const Rect& local, const AffineTransform& toTarget, Color4B color) {
        fillRect(local, toTarget, color, BlendMode::Alpha);
    }
    // A frame of the given thickness (local units) just inside the rectangle.
    void strokeRect(const Rect& local, const AffineTransform& toTarget, Color4B color, float thickness);
};

}  // namespace engine
