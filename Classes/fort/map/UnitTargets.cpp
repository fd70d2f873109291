/*
 * Builds a flier's cell path by stepping diagonally until one axis arrives and then straight on,
 * so (0, 0) to (3, 1) gives (1, 1), (2, 1), (3, 1), and equal ends give an empty line.
 */
#include "fort/map/UnitTargets.h"

#include <algorithm>
#include <cstdlib>

namespace fort {

std::vector<MapCell> flyingLine(int ux, int uy, int x, int y) {
    const int stepX = (x > ux) - (x < ux);
    const int stepY = (y > uy) - (y < uy);
    const int steps = std::max(std::abs(x - ux), std::abs(y - uy));
    std::vector<MapCell> line;
    line.reserve(steps);
    MapCell cell{ux, uy};
    for (int i = 0; i < steps; ++i) {
        if (cell.x != x) {
            cell.x += stepX;
        }
        if (cell.y != y) {
            cell.y += stepY;
        }
        line.push_back(cell);
    }
    return line;
}

}  // namespace fort
