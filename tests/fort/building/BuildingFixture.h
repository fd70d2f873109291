/*
 * Gives the building tests a ready world to place buildings in. FakeScene stands in for the map
 * scene: it answers the buildings' questions from its own list and writes many of their calls down
 * as text, which a test takes and compares. BuildingTest prepares pictures, effects, texts and a
 * table, hangs the scene's world under a running engine scene and offers short ways to add
 * buildings. A building added through the helpers stays listed until the fixture's end, when it is
 * released from the scene; a test that releases one earlier also takes it off the list.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../table/TableText.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/building/BuildingScene.h"
#include "fort/building/Building_Wall.h"
#include "fort/effect/Emitters.h"
#include "fort/net/ClientFixture.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/ScopedTable.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "support/ScopedRenderState.h"
#include "support/SheetFixture.h"
#include "support/TempDir.h"

namespace building_test {

// The map scene as buildings see it: a world layer with a tile and an effect
// layer, the building list, the placement test over the list, and a log of
// the calls that change the scene.
class FakeScene : public fort::BuildingScene {
public:
    FakeScene() {
        world = engine::Node::create();
        tiles = engine::Node::create();
        effects = engine::Node::create();
        world->addChild(tiles.get(), 0);
        // The high order puts the effects over the tiles and over anything in the world with a
        // lower order.
        world->addChild(effects.get(), 5201);
        // One red tile for each width from one to five tiles; getTileColor picks from them by
        // width.
        for (int size = 1; size <= 5; ++size) {
            redTiles.push_back(engine::Sprite::create());
        }
    }

    engine::Node* getWorldLayer() override { return world.get(); }
    engine::Node* getEffectLayer() override { return effects.get(); }
    void addTile(engine::Sprite* sprite) override { tiles->addChild(sprite, 1); }
    void removeTile(engine::Sprite* sprite) override { tiles->removeChild(sprite, true); }
    void addShadow(engine::Sprite* sprite) override { tiles->addChild(sprite, 3); }
    // A shadow is added to the tile layer, but its building may have moved it into the world
    // since. The caller says where it is now, and it is removed from that parent.
    void removeShadow(engine::Sprite* sprite, bool inWorld) override {
        (inWorld ? world : tiles)->removeChild(sprite, true);
    }
    bool isLoaded() const override { return loaded; }
    bool isInitialised() const override { return initialised; }
    fort::Building* getCurBuilding() const override { return current; }
    bool isSelectWall_line(const fort::Building* building) const override {
        for (const fort::Building* piece : line) {
            if (piece == building) {
                return true;
            }
        }
        return false;
    }
    bool canBuilding(int x, int y, int size) override {
        for (const auto& building : buildings) {
            // The current building is passed over, otherwise one that is being moved would be
            // blocked by its own old place.
            if (building.get() != current && building->isOverlap(x, y, size)) {
                return false;
            }
        }
        return true;
    }
    bool canBuilding_line(int x, int y, int width) override {
        for (const auto& building : buildings) {
            // The pieces of the selected line move together, so none of them counts as an
            // obstacle. The current building gets no such exception here.
            if (!isSelectWall_line(building.get()) && building->isOverlap(x, y, width)) {
                return false;
            }
        }
        return true;
    }
    engine::Sprite* getTileColor(bool free, int size) override {
        // The size is in cells, two to a tile: size 6 is three tiles and gives redTiles[2]. Free
        // ground has no coloured tile, and the range test keeps the index within the five that
        // exist.
        return free || size / 2 < 1 || size / 2 > 5 ? nullptr : redTiles[size / 2 - 1].get();
    }
    engine::Sprite* getRedTile_line(int index) override {
        // Tiles are made when first asked for and kept: asking for index 2 on an empty list makes
        // three. The list stays their owner, and the same index gives the same tile each time. The
        // index must not be negative.
        while (static_cast<int>(lineTiles.size()) <= index) {
            lineTiles.push_back(engine::Sprite::create());
        }
        return lineTiles[index].get();
    }
    void setBuildUIPos(int x, int y, bool blocked) override {
        calls.push_back("setBuildUIPos " + std::to_string(x) + " " + std::to_string(y) + (blocked ? " blocked" : ""));
    }
    void showArrow(int x, int y, int size) override {
        calls.push_back("showArrow " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(size));
    }
    void onTroophousingMov(fort::Building*) override { calls.push_back("onTroophousingMov"); }
    fort::Building_Wall* isWall(int x, int y) override {
        for (const auto& building : buildings) {
            // A destroyed wall no longer counts, so its neighbours find nothing there to link to.
            // The cast below relies on the table making a Building_Wall for type 5.
            if (!building->isEmptyHP() && building->getBuildingInfo().buildingType == 5 && building->isIn(x, y, false)) {
                return static_cast<fort::Building_Wall*>(building.get());
            }
        }
        return nullptr;
    }
    void rebuildWall(int x, int y) override {
        // The call is logged before the search, so it shows up even when no wall stands at the
        // cell.
        calls.push_back("rebuildWall " + std::to_string(x) + " " + std::to_string(y));
        for (const auto& building : buildings) {
            // The wall's own position has to match exactly, unlike in isWall, where any cell that
            // the building covers will do. Hit points are not looked at here.
            if (building->getBuildingInfo().buildingType == 5 && building->getLogicX() == x &&
                building->getLogicY() == y) {
                static_cast<fort::Building_Wall*>(building.get())->rebuildWall();
                return;
            }
        }
    }
    void removeWall(fort::Building_Wall*) override { calls.push_back("removeWall"); }
    // Cells with a negative coordinate are off the map and belong to no group. The others share
    // one label, which a test can change through wallLabel.
    int getWallGroupLabel(int x, int y) const override { return x >= 0 && y >= 0 ? wallLabel : 0; }
    // The whole map is one area, so no two cells are ever cut off from each other.
    int getAreaIndex(int, int) const override { return 1; }
    void onRefurbishLogicMap(bool) override { calls.push_back("onRefurbishLogicMap"); }
    void onDestoryWall() override { calls.push_back("onDestoryWall"); }
    void addBoomEx(const std::string& name, int, int x, int y) override {
        calls.push_back("addBoomEx " + name + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void addBuildingBoom(int x, int y) override {
        calls.push_back("addBuildingBoom " + std::to_string(x) + " " + std::to_string(y));
    }
    // The emitters are members of the scene; the caller gets a plain pointer that is good only as
    // long as the scene is.
    fort::EmitterWorker* getGoldEmitter() override { return &gold; }
    fort::EmitterWorker* getOilEmitter() override { return &oil; }
    fort::Person* AddDefenceSoldier(fort::Building*, int unitId, int) override {
        // Only the request is logged. No person is made, so the caller has to cope with a null
        // result.
        calls.push_back("AddDefenceSoldier " + std::to_string(unitId));
        return nullptr;
    }

    // A building of the id at (x, y), listed; its record when given.
    fort::Building& add(const fort::BuildingMgr& table, int id, int x, int y, fort::UserBuildingInfo* record = nullptr) {
        // The id needs a row in the table, as the lines below use the building in any case.
        engine::RefPtr<fort::Building> building = table.newBuilding(id, this);
        EXPECT_TRUE(building) << id;
        // Record and building are tied to each other before init, so that init can already read
        // the record. Neither side owns the other through these pointers, so the record has to
        // live as long as its building is in use.
        building->record = record;
        if (record) {
            record->building = building.get();
        }
        building->init(id, x, y);
        // Listed only after init: while init runs, the searches over the list do not find the new
        // building.
        buildings.push_back(building);
        return *building;
    }
    // Calls logged since the last look, which clears them.
    std::vector<std::string> takeCalls() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    engine::RefPtr<engine::Node> world;
    engine::RefPtr<engine::Node> tiles;
    engine::RefPtr<engine::Node> effects;
    std::vector<engine::RefPtr<engine::Sprite>> redTiles;
    std::vector<engine::RefPtr<engine::Sprite>> lineTiles;
    // This list keeps the buildings alive. The line and the current building below are plain
    // pointers into it and must be reset by a test that removes such a building.
    std::vector<engine::RefPtr<fort::Building>> buildings;
    std::vector<fort::Building*> line;
    std::vector<std::string> calls;
    fort::Building* current = nullptr;
    bool loaded = true;
    bool initialised = true;
    int wallLabel = 1;
    fort::GoldEmitter gold;
    fort::OilEmitter oil;
};

// The pictures buildings name, the sheets "bld" (overlays, icons, bodies) and
// "wall1" (a wall's post and links), a small building table and the player
// state and client of ClientTest (requests stay queued: the state is paused).
class BuildingTest : public protocol_test::ClientTest {
protected:
    BuildingTest() {
        std::vector<testing_support::FixtureFrame> frames = {
            {"ui_img_pro_bk", 104, 24},  {"ui_img_pro_org", 20, 22}, {"ui_img_pro_org1", 20, 21},
            {"ui_img_gold", 30, 30},     {"ui_img_gold_f", 30, 30},  {"ui_img_oil", 30, 30},
            {"ui_img_oil_f", 30, 30},    {"ui_img_train", 30, 30},   {"ui_img_full", 30, 30},
            {"ui_img_null", 30, 30},     {"player2_1", 20, 20},      {"player2_3", 20, 20},
            {"house_1", 100, 60},        {"house_2", 120, 150},      {"mine_1", 100, 60},
            {"mine_2", 110, 100},        {"mine_4_0", 110, 100},     {"mine_4_1", 110, 100},
            {"store_1", 100, 60},        {"store_2", 110, 100},      {"store_2_0", 60, 20},
            {"store_2_1", 60, 21},       {"store_2_2", 60, 22},      {"store_2_3", 60, 23},
            {"destroy_1", 56, 42},       {"destroy_2", 112, 84},     {"destroy_3_0", 168, 126},
            {"destroy_3_1", 168, 126},   {"bperson001", 10, 10},
        };
        for (int tiles = 1; tiles <= 3; ++tiles) {
            // One tile is 112 by 84 in these pictures, so the frame for three tiles is 336 by 252.
            frames.push_back({"tile" + std::to_string(tiles), 56 * 2 * tiles, 42 * 2 * tiles});
            frames.push_back({"fence" + std::to_string(tiles), 56 * 2 * tiles, 42 * 2 * tiles});
            frames.push_back({"prebuilding_" + std::to_string(tiles), 56 * 2 * tiles, 42 * 2 * tiles});
        }
        testing_support::writeSheet("bld", frames);
        testing_support::writeSheet("wall1", {{"wall1_1_2", 60, 50}, {"wall1_2_2", 40, 30}, {"wall1_3_2", 40, 30}});
        const std::string sheets =
            "imgname,plistname,imgfile,format\nbld,bld.plist,bld.png,rgba8888\nwall1,wall1.plist,wall1.png,rgba8888\n";
        lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
        // The list of sheets has to be known before a sheet can be loaded by its name, and the
        // files must be written by then.
        images.reloadFromMem(sheets.data(), sheets.size());
        for (const char* sheet : {"bld", "wall1"}) {
            // The image manager is shared by the tests of a run. A sheet left from an earlier test
            // is dropped first, so that the frames come from the files just written.
            images.removeRes(sheet);
            images.addSpriteFrames(sheet);
        }
        const std::string effects =
            "name,type,str_param1,str_param2,int_param1,int_param2,int_param3,int_param4,int_param5,int_param6,"
            "int_param7\nbperson0,normal,bperson,,1,100,100,,,,\nbperson1,normal,bperson,,1,100,100,,,,\n"
            "bperson2,normal,bperson,,1,100,100,,,,\n";
        // Three effects, bperson0 to bperson2, which share one picture series; the sheet above has
        // its single frame, bperson001.
        lumen::AniObjMgr::getSingleton().reloadFromMem(effects.data(), effects.size());

        using table_test::Row;
        table_test::loadText(table, table_test::buildText({
            // id, type, width in tiles, picture, hit points, build time
            {{"ID", "20101"}, {"ResName", "house"}, {"BuildingWidth", "2"}, {"Hitpoints", "1500"},
             {"BuildTimeH", "1"}, {"MaxStoredGold", "1000"}, {"MaxStoredElixir", "1000"}},
            {{"ID", "20201"}, {"ResName", "house"}, {"BuildingWidth", "1"}, {"Hitpoints", "250"}},
            {{"ID", "20301"}, {"ResName", "mine"}, {"BuildingType", "1"}, {"BuildingWidth", "3"},
             {"Hitpoints", "400"}, {"ProducesResource", "Elixir"}, {"ResourceMax", "500"}, {"ResourcePerHour", "60"},
             {"frameNums", "2"}},
            {{"ID", "20501"}, {"ResName", "mine"}, {"BuildingType", "1"}, {"BuildingWidth", "3"},
             {"Hitpoints", "1000"}, {"ProducesResource", "Gold"}, {"ResourceMax", "500"}, {"ResourcePerHour", "3600"},
             {"frameNums", "2"}, {"aniLoop", "1"}},
            {{"ID", "20601"}, {"ResName", "store"}, {"BuildingType", "4"}, {"BuildingWidth", "3"},
             {"Hitpoints", "800"}, {"MaxStoredGold", "1500"}, {"heightOff", "30"}, {"BuildResource", "Elixir"},
             {"BuildCost", "300"}, {"BuildTimeH", "1"}},
            {{"ID", "20401"}, {"ResName", "store"}, {"BuildingType", "4"}, {"BuildingWidth", "3"},
             {"Hitpoints", "800"}, {"MaxStoredElixir", "1000"}, {"heightOff", "30"}},
            {{"ID", "10301"}, {"ResName", "wall1"}, {"BuildingType", "5"}, {"BuildingWidth", "1"},
             {"Hitpoints", "300"}},
            {{"ID", "60001"}, {"ResName", "house"}, {"BuildingWidth", "1"}, {"Hitpoints", "100"}},
            {{"ID", "90001"}, {"ResName", "house"}, {"BuildingWidth", "2"}, {"Hitpoints", "100"},
             {"BuildTimeM", "1"}, {"BuildResource", "Gold"}, {"BuildCost", "100"}},
        }));
        // The building name takes a text and a number in this order, so whoever formats it must
        // pass the name before the level.
        const std::string texts = "key,value\nbuildname,%s 等级%d\nbuff_super,免疫\nbuff_against,抵挡\n";
        lumen::ViewStringMgr::getSingleton().reloadFromMem(texts.data(), texts.size());
        state().m_paused = true;
        state().m_gameMode = fort::LogicInfo::kModeHome;
        // The world runs in a scene, so that the pictures' actions are not paused.
        m_running = engine::Scene::create();
        director().runWithScene(m_running.get());
        director().step(0);
        m_running->addChild(scene.world.get());
    }
    ~BuildingTest() override {
        // Runs before the members are destroyed, so the scene, its layers and the table are still
        // there while the buildings take their parts out. The animations are cleaned up last, when
        // the list no longer holds a building.
        for (const auto& building : scene.buildings) {
            building->releaseFromScene();
        }
        scene.buildings.clear();
        lumen::AniObjMgr::getSingleton().cleanup();
    }

    fort::Building& add(int id, int x, int y, fort::UserBuildingInfo* record = nullptr) {
        return scene.add(table, id, x, y, record);
    }

    // A new own record of the player state in that state, shown by an object.
    fort::Building& addOwnRecord(int bid, int recordState, int x, int y) {
        auto owned = std::make_unique<fort::UserBuildingInfo>();
        owned->bid = bid;
        owned->state = recordState;
        owned->x = x;
        owned->y = y;
        // The plain pointer is taken before the record moves into the player state. It stays good
        // afterwards, because moving a unique_ptr leaves the object where it is, also when the
        // vector grows.
        fort::UserBuildingInfo* const record = owned.get();
        state().m_myBuildings.push_back(std::move(owned));
        return add(bid, x, y, record);
    }

    // The parameters of the queued requests, oldest first.
    std::vector<std::string> sent() const {
        // Each entry reads path, question mark, parameters. The queue is only read, so a second
        // call gives the earlier requests again.
        std::vector<std::string> all;
        for (const auto& node : fort::HttpClient::getSingleton().requests()) {
            all.push_back(node.path + "?" + node.params);
        }
        return all;
    }

    // The order of these members matters, as they are destroyed from last to first. The running
    // scene goes first, then the fake scene, and the table only after useTable, which refers to
    // it.
    testing_support::ScopedRenderState render;
    fort::BuildingMgr table;
    fort::ScopedTable<fort::BuildingMgr> useTable{table};
    FakeScene scene;

private:
    engine::RefPtr<engine::Scene> m_running;
};

}  // namespace building_test
