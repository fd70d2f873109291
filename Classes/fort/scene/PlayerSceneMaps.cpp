// The scene's logic maps: rebuilt from the building list at the moments the
// scene names (a base built, an edit of the own base, a building fallen in
// battle), read by cell.
#include <vector>

#include "fort/building/Building.h"
#include "fort/building/Building_Wall.h"
#include "fort/map/LogicMaps.h"
#include "fort/scene/PlayerScene.h"
#include "fort/scene/WallMgr.h"
#include "fort/unit/Person.h"

namespace fort {

void PlayerScene::onRefurbishLogicMap(bool keepNoDeploy) {
    if (!m_sceneReady) {
        return;
    }
    std::vector<MapBuilding> buildings;
    buildings.reserve(m_buildings.size());
    for (const engine::RefPtr<Building>& building : m_buildings) {
        MapBuilding view;
        view.x = building->getLogicX();
        view.y = building->getLogicY();
        view.width = building->getLogicWidth();
        view.id = building->buildingId;
        view.kind = building->kind;
        view.standing = !building->isEmptyHP();
        buildings.push_back(view);
    }
    refurbishLogicMaps(m_astar, keepNoDeploy ? nullptr : &m_noDeployMap, buildings, unitDestinations());
}

std::vector<MapCell> PlayerScene::unitDestinations() const {
    std::vector<MapCell> cells;
    for (const auto& units : m_persons) {
        for (const engine::RefPtr<Person>& unit : units) {
            const int x = static_cast<int>(unit->destTile.x);
            const int y = static_cast<int>(unit->destTile.y);
            if (unit->placement != Person::Released && m_astar.destMap.isValidPos(x, y)) {
                cells.push_back(MapCell{x, y});
            }
        }
    }
    return cells;
}

void PlayerScene::removeWall(Building_Wall* wall) {
    // The groups split by the labels as they are once the piece has gone.
    m_astar.rebuildMapArea_Wall();
    WallMgr::getSingleton().removeWall(wall, m_astar.wallAreaMap);
}

int PlayerScene::getAreaIndex(int x, int y) const {
    return m_astar.getAreaIndex(x, y);
}

int PlayerScene::getWallGroupLabel(int x, int y) const {
    return m_astar.wallAreaMap.get(x, y);
}

}  // namespace fort
