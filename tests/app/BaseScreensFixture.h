#pragma once

// The base's screens over a small fixture base: a dialog host on the stage,
// the game's sheets and view strings from the data pack, and building,
// town-hall and unit tables of the test's own. Requests stay queued (the
// player state counts as paused), so a test reads what was sent.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTestKit.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/ScopedTable.h"
#include "fort/table/TownhallLevelInfo.h"
#include "fort/unit/PersonMgr.h"
#include "shell/GameWorld.h"

class UIButton;
class UIImgBMFont;

namespace engine {
class Node;
}
namespace fort {
class Building;
}

namespace base_test {

// Every text shown under a node (glyph-atlas and image-font texts), in
// child order, visible or not.
std::vector<std::string> textsIn(const engine::Node& node);
// Only the visible ones.
std::vector<std::string> shownTextsIn(const engine::Node& node);
// Whether a visible text under the node reads exactly so.
bool shows(const engine::Node& node, const std::string& text);
// The first text under the node that reads so, or null.
const UIImgBMFont* textReading(const engine::Node& node, const std::string& text);
// The buttons under a node, in child order.
std::vector<UIButton*> buttonsIn(const engine::Node& node);

// The fixture's tables:
//   town hall 20101..20103; worker hut 20201 (250 gems); grain field 20301
//   (gold); gold mine 20501,
//   20502 (grain); gold storage 20601..20603 (grain; 1500, 3000, 6000 gold);
//   grain storage 20401; troop housing 30101; barracks 30201..30203;
//   laboratory 30301, 30302; hero building 30701; clan castle 30502; hero
//   hall 30602, 30608; cannon 10101, 10102 (gold); wall 10301; bomb 50101
//   (gold); no archer tower (10201).
//   Town-hall levels 1 to 10; the limits grow with the level.
//   Soldier kinds 101 (three levels) to 107, 102 needs barracks level 2.
std::string buildTable();
std::string townhallTable();
std::string unitTable();

class BaseScreenTest : public app_test::AppTest {
protected:
    BaseScreenTest();
    ~BaseScreenTest() override;

    fort::LogicInfo& state() const { return fort::LogicInfo::getSingleton(); }
    GameWorld& world() const { return *m_world; }

    // An own record, working unless told otherwise, counted into the base.
    fort::UserBuildingInfo& addRecord(int bid, int x = 10, int y = 10, int recordState = 2);
    // The map scene over the records added so far (their objects made).
    void showMap();
    // The record's building becomes the map's current building.
    fort::Building* select(const fort::UserBuildingInfo& record);
    // The player's money and capacities.
    void setMoney(int gold, int maxGold, int oil, int maxOil, int gems);

    // The requests queued so far, "path params" each.
    std::vector<std::string> requests() const;

    // Frames of game time; the clock moves with them.
    void wait(float seconds);
    // The slides done and the glyph atlas filled, the running scene drawn and
    // matched with the golden picture FOLDER/NAME.
    ::testing::AssertionResult drawnAs(const std::string& name, const std::string& folder = "app/golden");
    // The frames that drawnAs lets pass first: the glyph atlas filled, the dialogs settled.
    void settle();

    engine::ManualClock clock;

    app_test::GamePack pack;

private:
    engine::ScopedClock m_useClock{clock};
    fort::BuildingMgr m_buildings;
    fort::TownhallLevelInfo m_townhalls;
    fort::PersonMgr m_units;
    fort::ScopedTable<fort::BuildingMgr> m_useBuildings{m_buildings};
    fort::ScopedTable<fort::TownhallLevelInfo> m_useTownhalls{m_townhalls};
    fort::ScopedTable<fort::PersonMgr> m_useUnits{m_units};
    engine::RefPtr<GameWorld> m_world;
};

}  // namespace base_test
