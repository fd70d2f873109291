/*
 * Narrows the whole target clip by clip into one pixel box; clips with nothing in common leave a
 * start at or past its end, which callers detect through PixelBox::empty.
 */
#include "engine/render/ClipStack.h"

#include <algorithm>

#include "engine/render/QuadRaster.h"

namespace engine {

PixelBox ClipStack::box(int width, int height) const {
    PixelBox box{0, 0, width, height};
    for (const Rect& clip : m_clips) {
        box.x0 = std::max(box.x0, raster::pixelEdge(clip.minX(), width));
        box.x1 = std::min(box.x1, raster::pixelEdge(clip.maxX(), width));
        box.y0 = std::max(box.y0, raster::pixelEdge(clip.minY(), height));
        box.y1 = std::min(box.y1, raster::pixelEdge(clip.maxY(), height));
    }
    return box;
}

}  // namespace engine
