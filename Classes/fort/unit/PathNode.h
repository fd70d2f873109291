#pragma once

namespace fort {

// One logic cell of a unit's path; (-1, -1) when default-made.
struct PathNode {
    PathNode() = default;
    PathNode(int cellX, int cellY) : x(cellX), y(cellY) {}

    bool operator==(const PathNode& other) const { return x == other.x && y == other.y; }
    bool operator!=(const PathNode& other) const { return !(*this == other); }

    int x = -1;
    int y = -1;
};

}  // namespace fort
