#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class AlphaBlocks;

// A part of a quad's picture to send to the card; an opaque part may go
// without blending.
struct DevicePart {
    Rect area;  // picture pixels, y downward
    bool opaque = false;

    bool operator==(const DevicePart& o) const { return area == o.area && opaque == o.opaque; }
};

// A picture as the parts are judged: its alpha blocks and its size.
struct DevicePicture {
    const AlphaBlocks& blocks;
    int width = 0;
    int height = 0;
    bool premultiplied = false;
};

// The parts of `region` that show something, by the picture's 16 x 16 alpha
// blocks: a software rasteriser fills the clear margins of a sprite as
// dearly as its body, and blends opaque texels as dearly as translucent
// ones. The region is cut into cells, the inside of each block and a strip
// two texels wide across each block edge, each judged with the one texel
// around it that smooth filtering reads (past the picture's edge, the edge
// itself, as the card clamps). Each band of cells keeps its runs that are
// not clear; opaque runs at least `opaqueWidth` texels wide are opaque parts
// (0: none are), narrower ones blend with their neighbours, since another
// blend mode is another call to the card. Bands with the same runs go as one
// part. Edges between parts are exact floats, so the card leaves no seam.
// Appends to `parts`.
class DeviceParts {
public:
    static void of(const DevicePicture& picture, const Rect& region, float opaqueWidth,
                   std::vector<DevicePart>& parts);
};

}  // namespace engine
