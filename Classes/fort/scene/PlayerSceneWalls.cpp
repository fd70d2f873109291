// Walls in the way and wall groups: the scene's lists handed to the wall
// searches of fort/map/ and to the wall groups.
#include "fort/building/Building_Wall.h"
#include "fort/map/WallSearch.h"
#include "fort/scene/WallLine.h"
#include "fort/scene/PlayerScene.h"
#include "fort/scene/SceneViews.h"
#include "fort/scene/WallMgr.h"
#include "fort/unit/Person.h"

namespace fort {

// Shared body of the three public searches below, which differ only in the measure they pass. The
// search answers an index into the views, and the views are built in list order, so the same index
// picks the building from m_buildings. When a wall is found the call also changes state: tile
// receives the attack position and the unit's destination is moved there. When none is found, both
// are left alone.
Building_Wall* PlayerScene::findWallBy(Person* unit, engine::Vec2& tile, int ux, int uy, int tx, int ty,
                                       WallMeasure measure) {
    const int found = findWallInTheWay(buildingViews(m_buildings), m_astar, ux, uy, tx, ty, measure,
                                       unit->getLogicX(), unit->getLogicY());
    // A negative index means no wall and must be ruled out before the list is indexed. The cast
    // turns a building of another class into null, so both cases leave through one test.
    Building_Wall* const wall = found < 0 ? nullptr : dynamic_cast<Building_Wall*>(m_buildings[found].get());
    if (!wall) {
        return nullptr;
    }
    // The attack position has to be worked out first, because the destination is read back from
    // tile, with its fractions cut off.
    findBuildingAttackPos(unit, tile, ux, uy, wall);
    unit->updateDestPosition(static_cast<int>(tile.x), static_cast<int>(tile.y));
    return wall;
}

Building_Wall* PlayerScene::findWall(Person* unit, engine::Vec2& tile, int ux, int uy, int tx, int ty) {
    return findWallBy(unit, tile, ux, uy, tx, ty, WallMeasure::ToTarget);
}

Building_Wall* PlayerScene::findWall_new(Person* unit, engine::Vec2& tile, int ux, int uy, int tx, int ty) {
    return findWallBy(unit, tile, ux, uy, tx, ty, WallMeasure::ToSearchPoint);
}

Building_Wall* PlayerScene::findWall_person(Person* unit, engine::Vec2& tile, int ux, int uy, int tx, int ty) {
    return findWallBy(unit, tile, ux, uy, tx, ty, WallMeasure::ToUnit);
}

// The unit plays no part in the answer, and a null wall gives false. The fort:: prefix is needed
// because this method's own name hides the free function.
bool PlayerScene::canAttackWall(Person*, int x, int y, Building_Wall* wall) const {
    return wall && fort::canAttackWall(m_astar, x, y, viewOf(*wall));
}

bool PlayerScene::hasWall(int x0, int y0, float x1, float y1, const BaseObj* except) const {
    // Stays -1 when the exception is not in the list, so no building is left out; the third
    // building would give 2.
    int exceptIndex = -1;
    for (std::size_t i = 0; i < m_buildings.size(); ++i) {
        if (m_buildings[i].get() == except) {
            exceptIndex = static_cast<int>(i);
            break;
        }
    }
    return wallInLine(buildingViews(m_buildings), static_cast<float>(x0), static_cast<float>(y0), x1, y1,
                      exceptIndex);
}

void PlayerScene::onDestoryWall() {
    // The areas are rebuilt before any unit is told, so a unit that chooses anew does so on the
    // map as it is after the wall's fall.
    m_astar.rebuildMapArea();
    for (const int side : {static_cast<int>(Person::kAttacker), static_cast<int>(Person::kDefender)}) {
        // A unit's choice may change the list; walk a copy of the references.
        const std::vector<engine::RefPtr<Person>> units = m_persons[side];
        for (const engine::RefPtr<Person>& unit : units) {
            unit->onDestroyWall();
        }
    }
}

void PlayerScene::refurbishAllWall() {
    // The labels come first, since add groups pieces by comparing them in wallAreaMap. The old
    // groups go next, because a group that still held a piece would simply keep it.
    m_astar.rebuildMapArea_Wall();
    WallMgr& groups = WallMgr::getSingleton();
    groups.clear();
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (auto* wall = dynamic_cast<Building_Wall*>(building.get()); wall && building->kind == Building::kWall) {
            groups.add(wall, m_astar.wallAreaMap);
        }
    }
}

// ----- the straight-run cache (no flow of the game uses it) ------------------

void PlayerScene::clearWallLine() {
    // The pieces hold plain pointers into m_wallLines, so these are reset before the runs are
    // deleted and would dangle otherwise.
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (auto* wall = dynamic_cast<Building_Wall*>(building.get())) {
            wall->xLine = nullptr;
            wall->yLine = nullptr;
        }
    }
    m_wallLines.clear();
}

void PlayerScene::refurbishWall() {
    clearWallLine();
    for (const engine::RefPtr<Building>& building : m_buildings) {
        auto* wall = dynamic_cast<Building_Wall*>(building.get());
        if (!wall || wall->isEmptyHP()) {
            continue;
        }
        // A run is recorded once, through its head: the head's xLine is set with the first piece
        // that leads to it, and later pieces of the run find it set.
        if (Building_Wall* head = wall->findXHead(); head && !head->xLine) {
            const int x = head->getLogicX();
            const int y = head->getLogicY();
            // Pieces lie two cells apart: a head at x 10 with a length of 3 gives an end of 16,
            // and getLength turns that back into 3. Each run is allocated on its own, so the
            // head's pointer stays valid while the vector grows.
            m_wallLines.push_back(std::make_unique<WallLine>(WallLine{x, y, x + 2 * head->countXLength(), y}));
            head->xLine = m_wallLines.back().get();
        }
        if (Building_Wall* head = wall->findYHead(); head && !head->yLine) {
            const int x = head->getLogicX();
            const int y = head->getLogicY();
            m_wallLines.push_back(std::make_unique<WallLine>(WallLine{x, y, x, y + 2 * head->countYLength()}));
            head->yLine = m_wallLines.back().get();
        }
    }
}

// Walks from the run nearest the unit to ever farther neighbouring runs; the
// walk decides nothing, and the answer is none.
Building_Wall* PlayerScene::findWallEx(Person* unit) {
    const auto measure = [&](const WallLine& line) {
        const float px = static_cast<float>(line.x0 != line.x1 ? line.x0 - line.getLength() : line.x0);
        const float py = static_cast<float>(line.x0 != line.x1 ? line.y0 : line.y0 - line.getLength());
        const float dx = px - unit->getCenterPt().x;
        const float dy = py - unit->getCenterPt().y;
        // The squared distance orders the runs just as the distance would, without a root.
        return dx * dx + dy * dy;
    };
    const WallLine* picked = nullptr;
    for (const auto& line : m_wallLines) {
        if (line->getLength() > 2 && (!picked || measure(*line) < measure(*picked))) {
            picked = line.get();
        }
    }
    // Every move goes to a strictly larger measure, so no run is picked twice and the walk ends.
    // With no run picked the loop is not entered, which keeps picked from being read as null.
    for (bool moved = picked != nullptr; moved;) {
        moved = false;
        for (const auto& line : m_wallLines) {
            if (line.get() != picked && picked->isNear(*line) && measure(*line) > measure(*picked)) {
                picked = line.get();
                moved = true;
                break;
            }
        }
    }
    return nullptr;
}

}  // namespace fort
