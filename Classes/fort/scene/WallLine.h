#pragma once

namespace fort {

// A straight run of wall pieces: its two end cells (x0 = x1 for a run along
// y, y0 = y1 for a run along x). Kept by the scene's straight-run cache,
// which no flow of the game fills.
struct WallLine {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    // The number of pieces the run spans.
    int getLength() const { return x0 == x1 ? (y1 - y0) / 2 : (x1 - x0) / 2; }
    // A run of the same direction one cell beside this one.
    bool isNear(const WallLine& other) const {
        if (x0 != x1) {
            return other.y0 == other.y1 && (other.y0 - y0 == 1 || y0 - other.y0 == 1);
        }
        return other.x0 == other.x1 && (other.x0 - x0 == 1 || x0 - other.x0 == 1);
    }
};

}  // namespace fort
