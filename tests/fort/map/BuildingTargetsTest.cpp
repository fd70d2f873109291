#include "fort/map/BuildingTargets.h"

#include <gtest/gtest.h>

#include "MapFixture.h"
#include "fort/map/AStar.h"
#include "fort/map/LogicMaps.h"
#include "fort/map/MapData.h"

namespace fort {
namespace {

using test::building;
using test::loadBase;
using test::wallPiece;

// A cannon shut in by a ring of eight wall pieces; outside, in the unit's
// own area, a mortar, a plain building, a gold mine, a trap and a clan
// castle. The unit stands at (1, 10).
//
//   cell x:  1        9..14       18  20
//   y 10:    U   [ring: cannon]   M   B
std::vector<BuildingView> ringedCannonBase() {
    return {
        building(12, 11, 2, 20801, 3),                                 // 0 cannon, centre (11,10), inside the ring
        wallPiece(10, 9, 8), wallPiece(12, 9, 8), wallPiece(14, 9, 8),    // 1-3 top
        wallPiece(10, 11, 8), wallPiece(14, 11, 8),                       // 4-5 sides
        wallPiece(10, 13, 8), wallPiece(12, 13, 8), wallPiece(14, 13, 8),  // 6-8 bottom
        building(19, 11, 2, 21101, 11),                                // 9 mortar, centre (18,10)
        building(21, 11, 2, 20201, 1),                                 // 10 plain building, centre (20,10)
        building(26, 20, 2, 20301, 1),                                 // 11 gold mine, centre (25,19)
        building(3, 11, 2, 50101, 9),                                  // 12 trap, centre (2,10): never a target
        building(2, 13, 2, 30501, 12),                                 // 13 kind 305, centre (1,12): never a target
    };
}

struct ChoiceCase {
    const char* name;
    int targetClass;
    bool flying;
    int index;
    bool needsTile;
};

const ChoiceCase kChoiceCases[] = {
    // The cannon is nearest (10 cells), the mortar in the unit's area only 7 farther.
    {"any: own area wins within 10 cells", TargetClass::kAny, false, 9, true},
    // Mortars are no same-area defence: the ringed cannon stays.
    {"defences: no mortar in the same-area pass", TargetClass::kDefences, false, 0, true},
    // Wall cells carry no area label: the nearest piece stays.
    {"walls: nearest piece", TargetClass::kWalls, false, 4, true},
    {"resources", TargetClass::kResources, false, 11, true},
    {"nearest only: no same-area pass", TargetClass::kNearestOnly, false, 0, true},
    {"anything: nearest is a wall piece, own area wins", 4, false, 9, true},
    {"negative class: like anything", -1, false, 9, true},
    {"flier: first pass, no tile", TargetClass::kAny, true, 0, false},
    {"flier after walls: first pass, no tile", TargetClass::kWalls, true, 4, false},
};

TEST(BuildingTargets, ChoosesByClassAndArea) {
    AStar astar;
    const std::vector<BuildingView> base = ringedCannonBase();
    loadBase(astar, 30, 21, base);
    ASSERT_NE(astar.getAreaIndex(1, 10), astar.getAreaIndex(12, 11)) << "the ring must shut the cannon in";
    for (const ChoiceCase& c : kChoiceCases) {
        const TargetChoice choice = chooseAttackBuilding(base, astar, 1, 10, c.targetClass, c.flying);
        EXPECT_EQ(c.index, choice.index) << c.name;
        EXPECT_EQ(c.needsTile, choice.needsTile) << c.name;
    }
}

TEST(BuildingTargets, FallsBackWhenTheClassFindsNothing) {
    AStar astar;
    const std::vector<BuildingView> base = {
        building(21, 11, 2, 20201, 1),  // 0 plain
        building(3, 11, 2, 50101, 9),   // 1 trap
    };
    loadBase(astar, 30, 21, base);
    const struct {
        int targetClass;
        bool flying;
        int index;
        bool needsTile;
    } cases[] = {
        {TargetClass::kDefences, false, 0, true},  {TargetClass::kWalls, false, 0, true},
        {TargetClass::kResources, false, 0, true}, {TargetClass::kWallsThenAny, false, 0, true},
        {TargetClass::kWalls, true, 0, true},  // the walls' fallback always takes a tile
        {TargetClass::kDefences, true, 0, false},
    };
    for (const auto& c : cases) {
        const TargetChoice choice = chooseAttackBuilding(base, astar, 1, 10, c.targetClass, c.flying);
        EXPECT_EQ(c.index, choice.index) << "class " << c.targetClass << " flying " << c.flying;
        EXPECT_EQ(c.needsTile, choice.needsTile) << "class " << c.targetClass << " flying " << c.flying;
    }
    BuildingView fallen = base[0];
    fallen.standing = false;
    EXPECT_EQ(-1, chooseAttackBuilding({fallen, base[1]}, astar, 1, 10, TargetClass::kAny, false).index);
}

// The nearest building sits in another area; one of the unit's own area
// is chosen 9 cells farther, not 10.
TEST(BuildingTargets, OwnAreaWinsUpToTenCellsFarther) {
    for (const int ownCentreX : {20, 21}) {
        std::vector<BuildingView> base = ringedCannonBase();
        base.resize(9);
        base.push_back(building(ownCentreX + 1, 11, 2, 20201, 1));
        AStar astar;
        loadBase(astar, 30, 21, base);
        const int expected = ownCentreX == 20 ? 9 : 0;
        EXPECT_EQ(expected, chooseAttackBuilding(base, astar, 1, 10, TargetClass::kAny, false).index)
            << "own building at " << ownCentreX - 1 << " cells";
    }
}

TEST(BuildingTargets, DefencesAndResourcesPresent) {
    const BuildingView mortar = building(19, 11, 2, 21101, 11);
    const BuildingView cannon = building(12, 11, 2, 20801, 3);
    BuildingView fallenCannon = cannon;
    fallenCannon.standing = false;
    EXPECT_FALSE(hasAttackBuilding({mortar}));
    EXPECT_FALSE(hasAttackBuilding({mortar, fallenCannon}));
    EXPECT_TRUE(hasAttackBuilding({mortar, cannon}));
    EXPECT_FALSE(hasResourceBuilding({mortar, cannon}));
    EXPECT_TRUE(hasResourceBuilding({cannon, building(6, 19, 2, 20601, 1)}));
}

TEST(BuildingTargets, UnitClassFromSlotTwelveElseType) {
    const struct {
        int timed, permanent, type, expected;
    } cases[] = {
        {0, 0, 103, TargetClass::kResources}, {0, 0, 104, TargetClass::kDefences},
        {0, 0, 105, TargetClass::kWalls},     {0, 0, 101, TargetClass::kAny},
        {2, 0, 101, TargetClass::kDefences},  {0, 3, 104, TargetClass::kWalls},
        {2, 5, 103, TargetClass::kDefences},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, unitTargetClass(c.timed, c.permanent, c.type))
            << c.timed << ' ' << c.permanent << ' ' << c.type;
    }
}

// A 4-wide building with its largest corner at (10, 10): border cells x 7
// to 10, y 7 to 10. The unit comes from the left at (3, 8).
TEST(BuildingTargets, RingTileSpreadsUnitsOverTheBorder) {
    MapData dest;
    dest.init(20, 20);
    const BuildingView b = building(10, 10, 4, 20201, 1);
    int x = -1;
    int y = -1;
    ringAttackTile(dest, 3, 8, b, x, y);
    EXPECT_EQ(7, x);
    EXPECT_EQ(8, y);
    dest.add(x, y, 1);
    // (7,7) and (7,9) are equally near: the first in column order wins.
    ringAttackTile(dest, 3, 8, b, x, y);
    EXPECT_EQ(7, x);
    EXPECT_EQ(7, y);
    dest.add(x, y, 1);
    ringAttackTile(dest, 3, 8, b, x, y);
    EXPECT_EQ(7, x);
    EXPECT_EQ(9, y);
}

TEST(BuildingTargets, RingTileOffTheGridStillNamesACell) {
    MapData dest;
    dest.init(20, 20);
    int x = 12345;
    int y = 12345;
    ringAttackTile(dest, 3, 8, building(-5, -5, 4, 20201, 1), x, y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
}

struct SlideCase {
    const char* name;
    int unitX, unitY;
    int tx, ty, w;
    bool footprintFree;  // a unit's footprint (free) or a wall piece's (occupied)
    std::vector<MapCell> claimed;
    int tileX, tileY;
};

const SlideCase kSlideCases[] = {
    {"clamped into the footprint", 1, 4, 5, 5, 2, false, {}, 4, 4},
    {"unit inside the span keeps its row", 4, 1, 5, 5, 2, false, {}, 4, 4},
    // Every cell of a wall piece is occupied: nothing to slide to.
    {"wall piece: the clamped cell even when claimed", 1, 4, 5, 5, 2, false, {{4, 4}}, 4, 4},
    // x clamped (mark set), y inside: slide along y, lower side first.
    {"slide along y", 0, 4, 5, 5, 3, true, {{3, 4}}, 3, 3},
    {"slide along y, higher side when the lower is claimed", 0, 4, 5, 5, 3, true, {{3, 4}, {3, 3}}, 3, 5},
    // Both clamped: |6 - 4| < |0 - 4|, so along y.
    {"both clamped: along the nearer axis", 0, 6, 5, 5, 3, true, {{3, 5}}, 3, 4},
    {"both clamped: along x", 3, 9, 5, 5, 3, true, {{3, 5}}, 4, 5},
};

TEST(BuildingTargets, SlideTileAlongTheFootprint) {
    for (const SlideCase& c : kSlideCases) {
        MapData logic;
        MapData dest;
        logic.init(12, 12);
        dest.init(12, 12);
        if (!c.footprintFree) {
            logic.set(c.tx - c.w + 1, c.ty - c.w + 1, c.w, c.w, test::kFixtureWall);
        }
        for (const MapCell& cell : c.claimed) {
            dest.add(cell.x, cell.y, 1);
        }
        const float centre = static_cast<float>(c.tx - c.w / 2);
        int x = -1;
        int y = -1;
        slideAttackTile(logic, dest, c.unitX, c.unitY, c.tx, c.ty, c.w, centre, centre, x, y);
        EXPECT_EQ(c.tileX, x) << c.name;
        EXPECT_EQ(c.tileY, y) << c.name;
    }
}

}  // namespace
}  // namespace fort
