#pragma once

#include "fort/unit/UnitIds.h"

namespace fort {

// What the target and wall searches read of one building of the scene's
// list. The scene describes its buildings in list order; the searches
// answer with indexes into that list.
struct BuildingView {
    int x = 0;  // logic position: the footprint's largest corner
    int y = 0;
    int width = 0;  // footprint width in cells
    int id = 0;     // building id: kind x 100 + level
    int kind = 0;   // object kind: 3 cannon, 5 wall piece, 6 tower, 7 attack building, 11 mortar
    float centreX = 0;  // the object's centre point in cells
    float centreY = 0;
    bool standing = true;     // hit points not empty
    bool destroyable = true;  // a battle may destroy it (ids below 50000 except 305xx)
    bool defence = false;     // kinds 3, 6, 7 and 11
    bool resource = false;    // ids 203xx to 206xx: grain and gold producers and storages
    int wallCount = 1;        // a wall piece's group size; 1 without a group

    bool isWallPiece() const { return kind == 5; }
    // Squared cells from (cx, cy) to the centre, the centre truncated.
    int distanceFrom(int cx, int cy) const {
        const int dx = cx - static_cast<int>(centreX);
        const int dy = cy - static_cast<int>(centreY);
        return dx * dx + dy * dy;
    }
};

// What the unit searches read of one unit of a side's list.
struct UnitView {
    int x = 0;  // logic cell
    int y = 0;
    float centreX = 0;
    float centreY = 0;
    int width = 0;      // logic width
    int side = 0;       // 0 attacker, 1 defender, 2 villager
    int placement = 0;  // 1 on a tower (never a target), 3 taken off the scene
    int state = 0;      // 1 walking, 4 jumping, ...
    int unitId = 0;     // type x 100 + level
    bool dead = false;  // hit points empty
    bool hidden = false;
    bool flying = false;
    bool hero = false;
    bool shooter = false;  // a ranged unit
    int attackRange = 0;   // the type row's AttackRange (1/80 cell)
    int rangeBonus = 0;    // timed plus permanent slot 13, in tiles

    bool offScene() const { return placement == 1 || placement == 3; }
    bool isHealer() const { return unit_id::isHealer(unitId); }
};

}  // namespace fort
