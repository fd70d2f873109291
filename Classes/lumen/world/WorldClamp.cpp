/*
 * Keeps the world's position and zoom inside their bounds with plain functions that hold no state.
 * Positions come in and go out in screen points but are clamped in node units, so the scale must
 * not be 0.
 */
#include "lumen/world/WorldClamp.h"

#include <algorithm>
#include <cmath>

namespace lumen {

float clampWorldAxis(const float candidate, const float scale, const float margin, const float worldLength,
                     const float viewLength) {
    float nodeUnits = candidate / scale;
    const float viewInNode = viewLength / scale;
    if (nodeUnits > margin) {
        nodeUnits = margin;
    }
    // Margin 100, world 1000, view 400 and scale 2 give 100 + 200 - 1000 = -700 node units, so a
    // candidate of -1600 comes back as -1400.
    if (nodeUnits < margin + viewInNode - worldLength) {
        nodeUnits = margin + viewInNode - worldLength;
    }
    return nodeUnits * scale;
}

engine::Vec2 clampWorldPosition(const engine::Vec2 candidate, const float scale, const WorldFrame& frame) {
    return {clampWorldAxis(candidate.x, scale, frame.margin.x, frame.world.width, frame.view.width),
            clampWorldAxis(candidate.y, scale, frame.margin.y, frame.world.height, frame.view.height)};
}

float coveringScale(const WorldFrame& frame) {
    // The smaller ratio would leave a strip uncovered on the other axis: of 0.5 and 0.4, 0.5 is
    // needed.
    return std::max(frame.view.width / frame.world.width, frame.view.height / frame.world.height);
}

float clampWorldScale(const float candidate, const float maximum, const WorldFrame& frame) {
    if (candidate > maximum) {
        return maximum;
    }
    return std::max(candidate, coveringScale(frame));
}

float springBackScale(const float scale, const float normal, const float maximum, const float springTime,
                      const float dt) {
    // From 1.3 down to 1.0 in 0.05 s, a dt of 0.01 takes off 0.3 * 0.01 / 0.05 = 0.06.
    const double step = std::fabs(static_cast<double>(maximum) - normal) * dt / springTime;
    const float next = static_cast<float>(scale - step);
    return next < normal ? normal : next;
}

}  // namespace lumen
