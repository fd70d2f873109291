/*
 * Names the outline piece of a cell from its neighbours. The four sides decide first, and the
 * diagonals count only when every side is closed.
 */
#include "fort/battle/DeployArea.h"

#include "fort/map/MapData.h"

namespace fort {

namespace {

bool isOpen(const MapData& noDeploy, int x, int y) {
    // The position test comes first, so the map is never read outside its grid.
    return !noDeploy.isValidPos(x, y) || noDeploy.get(x, y) == 0;
}

// Four digits, 1 for each open neighbour of (x, y) at the offsets.
std::string openDigits(const MapData& noDeploy, int x, int y, const int (&offsets)[4][2], int& open) {
    std::string digits;
    open = 0;
    for (const auto& offset : offsets) {
        const bool side = isOpen(noDeploy, x + offset[0], y + offset[1]);
        digits += side ? '1' : '0';
        open += side ? 1 : 0;
    }
    return digits;
}

}  // namespace

std::string noDeployPieceName(const MapData& noDeploy, int x, int y, bool battle) {
    if (isOpen(noDeploy, x, y)) {
        return "";
    }
    constexpr int kSides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    constexpr int kDiagonals[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    int open = 0;
    const std::string sides = openDigits(noDeploy, x, y, kSides, open);
    if (open == 1 || open == 2) {
        // A cell open above and to the left gives "rt1001" in battle.
        return (battle ? "rt" : "wt") + sides;
    }
    if (open > 2) {
        return "";
    }
    // Overwrites the side count, which is 0 here; a lone open upper right gives "rtt1000".
    const std::string corners = openDigits(noDeploy, x, y, kDiagonals, open);
    return open == 1 ? (battle ? "rtt" : "wtt") + corners : "";
}

}  // namespace fort
