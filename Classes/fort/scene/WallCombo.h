#pragma once

#include <memory>
#include <vector>

#include "engine/base/WeakPtr.h"

namespace fort {

class Building_Wall;
class MapData;

// One group of connected wall pieces of a base loaded for a battle, a visit
// or a replay. Pieces are connected when the wall-group labels (the path
// finder's wallAreaMap) at their logic cells name one group; a cell of no
// group (-1) connects to nothing. The group does not own its pieces: it
// holds them weakly and sets each piece's wallCombo while the piece is in it.
class WallCombo {
public:
    WallCombo() = default;
    ~WallCombo();
    WallCombo(const WallCombo&) = delete;
    WallCombo& operator=(const WallCombo&) = delete;

    // Appends the piece unless the group holds it already.
    void add(Building_Wall* piece);
    // True when the group holds the piece, or takes it because it is
    // connected to one of the group's pieces; false otherwise.
    bool addIfConnect(Building_Wall* piece, const MapData& labels);
    bool hasWall(const Building_Wall* piece) const;
    // The group holds the piece or a piece connected to it.
    bool isConnect(const Building_Wall* piece, const MapData& labels) const;
    // Takes a destroyed piece out; false when the group does not hold it.
    bool removeWall(Building_Wall* piece);
    // When not all pieces are connected: the first piece and those connected
    // to it move to a new group, which is returned; the rest stay. Null when
    // the group is one connected wall.
    std::unique_ptr<WallCombo> rebuild(const MapData& labels);

    // The number of the group's pieces that still exist.
    int getCmbWallNums() const;
    std::vector<Building_Wall*> pieces() const;

private:
    std::vector<engine::WeakPtr<Building_Wall>> m_pieces;
};

// Connected by their wall-group labels.
bool isConnectedWall(const Building_Wall& a, const Building_Wall& b, const MapData& labels);

}  // namespace fort
