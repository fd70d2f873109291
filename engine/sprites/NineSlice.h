#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// How a picture is cut in nine and stretched to a size: the corners keep
// their size, the edges stretch along one side and the centre along both.
// When the size is smaller than the two borders of a side, those borders
// shrink in proportion and the middle of that side vanishes.
struct NineSlice {
    struct Piece {
        Rect source;       // in the picture, origin at the top-left, y downward
        Rect destination;  // in the node, origin at the bottom-left, y upward
    };

    // Empty pieces are left out; the rest in reading order (top row first).
    std::vector<Piece> pieces;

    // `centre` is the stretched middle in picture pixels (origin top-left);
    // it is held inside the picture, and a side of it that is empty stands
    // for the middle third of that side.
    static NineSlice compute(Size picture, const Rect& centre, Size target);
    static Rect usableCentre(Size picture, const Rect& centre);
};

}  // namespace engine
