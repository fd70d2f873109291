#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Implemented by nodes that show only part of their subtree (scroll views,
// lists): the renderer clips the node and everything under it to the
// rectangle, taken as its bounds on the framebuffer.
class ClippingRegion {
public:
    virtual ~ClippingRegion() = default;
    // The visible rectangle in the node's own coordinates; false: no clipping now.
    virtual bool clippingRect(Rect& local) const = 0;
};

}  // namespace engine
