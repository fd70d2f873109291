/*
 * Builds a frame from four fills laid edge to edge: the bottom and top strips take the corners and
 * the sides are shortened to match, since overlapping translucent fills would blend twice there.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

namespace engine {

void RenderTarget::strokeRect(const Rect& local, const AffineTransform& toTarget, Color4B color, float thickness) {
    const float t = std::min({thickness, local.size.width / 2, local.size.height / 2});
    if (!(t > 0)) {
        return;
    }
    const float x = local.minX(), y = local.minY(), w = local.size.width, h = local.size.height;
    fillRect(Rect(x, y, w, t), toTarget, color);
    fillRect(Rect(x, y + h - t, w, t), toTarget, color);
    fillRect(Rect(x, y + t, t, h - 2 * t), toTarget, color);
    fillRect(Rect(x + w - t, y + t, t, h - 2 * t), toTarget, color);
}

}  // namespace engine
