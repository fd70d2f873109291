#pragma once

#include <string>

namespace fort {

class MapData;

// The outline of the no-deploy area, one piece per cell: where units may not
// be dropped shows "rt" pieces in a battle ("wt" in the own base, where they
// fade). A cell inside the area with one or two open sides (a side neighbour
// off the grid or free) gets the piece named by its four sides, above,
// right, below, left, 1 for open: "rt0110". A cell with no open side but
// exactly one open diagonal, the inner corner of the area, gets "rtt" with
// its diagonals upper right, lower right, lower left, upper left. Any other
// cell gets none ("").
std::string noDeployPieceName(const MapData& noDeploy, int x, int y, bool battle);

}  // namespace fort
