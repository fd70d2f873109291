#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../net/ClientFixture.h"
#include "../table/TableText.h"
#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/ScopedTable.h"
#include "fort/table/TownhallLevelInfo.h"
#include "lumen/world/WorldSceneNode.h"

namespace scene_test {

// A fresh map scene over a small building table, a 960 x 640 screen and a
// fresh player state whose requests stay queued:
//   20101, 20102  town hall, 6 x 6 cells
//   20201         worker hut, 2 x 2 cells
//   20501         gold mine, 4 x 4 cells, 3600 gold an hour (one a second), 600 at most
//   20601         gold storage, 4 x 4 cells
//   10301..10303  wall pieces, 2 x 2 cells; level 3 needs town hall 2
//   90001         an obstacle, 2 x 2 cells
//   30701, 30702  hero building, 4 x 4 cells
class SceneTest : public protocol_test::ClientTest {
protected:
    SceneTest() {
        using table_test::Row;
        table_test::loadText(m_buildings, table_test::buildText({
            {{"ID", "20101"}, {"BuildingWidth", "3"}, {"Hitpoints", "1000"}, {"ResName", "townhall1"}},
            {{"ID", "20102"}, {"BuildingWidth", "3"}, {"Hitpoints", "1200"}, {"ResName", "townhall2"},
             {"BuildCost", "1000"}, {"BuildTimeM", "10"}},
            {{"ID", "20201"}, {"BuildingWidth", "1"}, {"Hitpoints", "250"}, {"ResName", "workerhut1"}},
            {{"ID", "20501"}, {"BuildingType", "1"}, {"BuildingWidth", "2"}, {"ProducesResource", "Gold"},
             {"ResourceMax", "600"}, {"ResourcePerHour", "3600"}, {"Hitpoints", "400"}, {"ResName", "goldmine1"}},
            {{"ID", "20601"}, {"BuildingType", "4"}, {"BuildingWidth", "2"}, {"MaxStoredGold", "1500"},
             {"Hitpoints", "400"}, {"ResName", "goldstorage1"}},
            {{"ID", "10301"}, {"BuildingType", "5"}, {"BuildingWidth", "1"}, {"Hitpoints", "300"}, {"ResName", "wall1"},
             {"BuildCost", "50"}},
            {{"ID", "10302"}, {"BuildingType", "5"}, {"BuildingWidth", "1"}, {"Hitpoints", "500"}, {"ResName", "wall2"},
             {"BuildCost", "100"}, {"TownHallLevel", "1"}},
            {{"ID", "10303"}, {"BuildingType", "5"}, {"BuildingWidth", "1"}, {"Hitpoints", "700"}, {"ResName", "wall3"},
             {"BuildCost", "200"}, {"TownHallLevel", "2"}},
            {{"ID", "90001"}, {"BuildingWidth", "1"}, {"Hitpoints", "10"}, {"ResName", "stone1"}},
            {{"ID", "30701"}, {"BuildingType", "13"}, {"BuildingWidth", "2"}, {"Hitpoints", "600"}, {"ResName", "herotower1"}},
            {{"ID", "30702"}, {"BuildingType", "13"}, {"BuildingWidth", "2"}, {"Hitpoints", "700"}, {"ResName", "herotower2"}},
        }));
        std::vector<std::string> townhallColumns = {"Name", "AttackCost"};
        for (const char* column : fort::townhallLimitColumns()) {
            townhallColumns.push_back(column);
        }
        table_test::loadText(m_townhalls, table_test::tableText(townhallColumns, {
            {{"Name", "1"}, {"Gold-Storage", "1"}, {"Wall", "50"}},
            {{"Name", "2"}, {"Gold-Storage", "2"}, {"Wall", "100"}},
        }));
        director().setWindowSize(engine::Size(960, 640));
        director().setDesignResolution(engine::Size(960, 640), engine::ResolutionPolicy::ShowAll);
        state().m_paused = true;
        state().m_gameMode = fort::LogicInfo::kModeHome;
    }

    ~SceneTest() override { fort::PlayerScene::destroySingleton(); }

    fort::PlayerScene& scene() { return fort::PlayerScene::getSingleton(); }

    // Appends an own record (working unless told otherwise); returns it.
    fort::UserBuildingInfo& addRecord(int bid, int x, int y, int recordState = 2) {
        auto record = std::make_unique<fort::UserBuildingInfo>();
        record->bid = bid;
        record->state = recordState;
        record->x = x;
        record->y = y;
        fort::UserBuildingInfo& added = *record;
        state().m_myBuildings.push_back(std::move(record));
        return added;
    }

    void initScene() { scene().init(960, 640); }

    // The building standing with its logic position at (x, y), or null.
    fort::Building* at(int x, int y) { return scene().getBuilding(x, y); }

    // The screen point over the middle of tile (x, y) at the current camera.
    engine::Vec2 screenOf(float x, float y) {
        const lumen::WorldSceneNode* world = scene().worldLayer();
        const float zoom = scene().getScale();
        const engine::Vec2 corner(fort::PlayerScene::countSceneX(x, y) + 28, fort::PlayerScene::countSceneY(x, y) + 21);
        return corner * zoom + world->position();
    }

    fort::BuildingMgr m_buildings;
    fort::TownhallLevelInfo m_townhalls;
    fort::ScopedTable<fort::BuildingMgr> m_useBuildings{m_buildings};
    fort::ScopedTable<fort::TownhallLevelInfo> m_useTownhalls{m_townhalls};
};

}  // namespace scene_test
