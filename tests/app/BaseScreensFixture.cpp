/*
 * Builds a small home base in memory and reads back what the game's dialogs put on the stage. The
 * BaseScreenTest constructor fills the tables, loads the sprite sheets and hangs a GameWorld on
 * the stage; a test then adds records, calls showMap so that they get building objects, picks one
 * with select and opens a dialog through world(). From there the free functions walk the node tree
 * for texts and buttons, requests lists what was queued for the server, and wait moves the clock
 * and the frames together. Much of the state lives in singletons shared by the whole test program,
 * so the destructor takes down what the constructor and showMap set up.
 */
#include "app/BaseScreensFixture.h"

#include <optional>

#include "../fort/table/TableText.h"
#include "engine/gui/TableView.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/network/HttpClient.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "lumen/font/FontMgr.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "support/GoldenImage.h"
#include "ui/UIButton.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"

namespace base_test {

namespace {

using table_test::Row;

// Walks the tree depth first, a node before its children, so the texts come out in child order.
// With shownOnly a hidden node ends the walk for its whole branch: a label whose own flag says
// visible is still left out when a parent is hidden.
void collectTexts(const engine::Node& node, bool shownOnly, std::vector<std::string>& out) {
    if (shownOnly && !node.isVisible()) {
        return;
    }
    // A node without a label yet adds nothing, while a label holding an empty string still adds an
    // entry. The two casts are tried in turn, so a node gives at most one text.
    if (const auto* const text = dynamic_cast<const UIImgBMFont*>(&node); text && text->getLabel()) {
        out.push_back(text->getLabel()->getString());
    } else if (const auto* const font = dynamic_cast<const UIImgFont*>(&node); font && font->getLabel()) {
        out.push_back(font->getLabel()->getString());
    }
    for (const engine::Node* const child : node.children()) {
        collectTexts(*child, shownOnly, out);
    }
}

// Starts at the children, so a node that is itself a button is not in its own result. Visibility
// is not looked at: buttons of a hidden panel are listed too.
void collectButtons(const engine::Node& node, std::vector<UIButton*>& out) {
    for (engine::Node* const child : node.children()) {
        if (auto* const button = dynamic_cast<UIButton*>(child)) {
            out.push_back(button);
        }
        // Goes on below a button as well, so a button nested in another follows its parent in the
        // list.
        collectButtons(*child, out);
    }
}

}  // namespace

std::vector<std::string> textsIn(const engine::Node& node) {
    std::vector<std::string> texts;
    collectTexts(node, false, texts);
    return texts;
}

std::vector<std::string> shownTextsIn(const engine::Node& node) {
    std::vector<std::string> texts;
    collectTexts(node, true, texts);
    return texts;
}

// Compares whole strings, so part of a longer text does not count. The walk starts at the given
// node: if that one is hidden the answer is false, but hidden ancestors above it are not noticed.
bool shows(const engine::Node& node, const std::string& text) {
    for (const std::string& shown : shownTextsIn(node)) {
        if (shown == text) {
            return true;
        }
    }
    return false;
}

// Unlike shows, this looks at UIImgBMFont nodes alone and takes hidden ones too. A text held by a
// UIImgFont is therefore found by shows but gives null here. The result is the node itself, for
// tests that need more than its string, and it still belongs to the tree.
const UIImgBMFont* textReading(const engine::Node& node, const std::string& text) {
    if (const auto* const found = dynamic_cast<const UIImgBMFont*>(&node);
        found && found->getLabel() && found->getLabel()->getString() == text) {
        return found;
    }
    for (const engine::Node* const child : node.children()) {
        // The first match ends the search in child order, so with two equal texts the earlier one
        // is returned.
        if (const UIImgBMFont* const found = textReading(*child, text)) {
            return found;
        }
    }
    return nullptr;
}

// The pointers belong to the tree; they must not be kept once the dialog or its parent has been
// removed.
std::vector<UIButton*> buttonsIn(const engine::Node& node) {
    std::vector<UIButton*> buttons;
    collectButtons(node, buttons);
    return buttons;
}

// Each row names just the columns it needs. The ID's last two digits are the level, as in 20101 to
// 20103 for townhall1 to townhall3. Build times are spread over three columns by unit: goldstore1
// takes 15 in BuildTimeM, goldstore2 takes 2 in BuildTimeH and goldstore3 takes 1 in BuildTimeD.
// The golden pictures and the storage figures in the tests rest on these numbers, so a changed
// cell can change a picture.
std::string buildTable() {
    std::vector<table_test::Row> rows = {
        {{"ID", "20101"}, {"Name", "主城"}, {"ResName", "townhall1"}, {"BuildingWidth", "3"}, {"Hitpoints", "1500"},
         {"MaxStoredGold", "1000"}, {"MaxStoredElixir", "1000"}},
        {{"ID", "20102"}, {"Name", "主城"}, {"ResName", "townhall2"}, {"BuildingWidth", "3"}, {"Hitpoints", "1800"},
         {"BuildResource", "Gold"}, {"BuildCost", "1000"}, {"TownHallLevel", "1"}, {"BuildTimeH", "1"},
         {"MaxStoredGold", "2500"}, {"MaxStoredElixir", "2500"}},
        {{"ID", "20103"}, {"Name", "主城"}, {"ResName", "townhall3"}, {"BuildingWidth", "3"}, {"Hitpoints", "2100"},
         {"BuildResource", "Gold"}, {"BuildCost", "4000"}, {"TownHallLevel", "2"}, {"BuildTimeH", "4"},
         {"MaxStoredGold", "10000"}, {"MaxStoredElixir", "10000"}},
        {{"ID", "20201"}, {"Name", "工匠屋"}, {"ResName", "workerhut1"}, {"BuildingWidth", "1"},
         {"BuildResource", "Diamonds"}, {"BuildCost", "250"}, {"TownHallLevel", "1"}, {"Hitpoints", "250"}},
        {{"ID", "20301"}, {"Name", "粮田"}, {"ResName", "grainfield1"}, {"BuildingType", "8"}, {"BuildingWidth", "2"},
         {"BuildResource", "Gold"}, {"BuildCost", "150"}, {"TownHallLevel", "1"}, {"BuildTimeM", "1"},
         {"ProducesResource", "Elixir"}, {"ResourceMax", "500"}, {"ResourcePerHour", "200"}, {"Hitpoints", "400"}},
        {{"ID", "20401"}, {"Name", "粮仓"}, {"ResName", "grainstore1"}, {"BuildingType", "4"}, {"BuildingWidth", "2"},
         {"BuildResource", "Gold"}, {"BuildCost", "300"}, {"TownHallLevel", "1"}, {"MaxStoredElixir", "1500"},
         {"Hitpoints", "400"}},
        {{"ID", "20501"}, {"Name", "金矿"}, {"ResName", "goldmine1"}, {"BuildingType", "1"}, {"BuildingWidth", "2"},
         {"BuildResource", "Elixir"}, {"BuildCost", "150"}, {"TownHallLevel", "1"}, {"BuildTimeM", "1"},
         {"ProducesResource", "Gold"}, {"ResourceMax", "500"}, {"ResourcePerHour", "200"}, {"Hitpoints", "400"}},
        {{"ID", "20502"}, {"Name", "金矿"}, {"ResName", "goldmine2"}, {"BuildingType", "1"}, {"BuildingWidth", "2"},
         {"BuildResource", "Elixir"}, {"BuildCost", "300"}, {"TownHallLevel", "1"}, {"BuildTimeM", "5"},
         {"ProducesResource", "Gold"}, {"ResourceMax", "1000"}, {"ResourcePerHour", "400"}, {"Hitpoints", "450"}},
        {{"ID", "20601"}, {"Name", "金库"}, {"ResName", "goldstore1"}, {"BuildingType", "4"}, {"BuildingWidth", "2"},
         {"BuildResource", "Elixir"}, {"BuildCost", "300"}, {"TownHallLevel", "1"}, {"BuildTimeM", "15"},
         {"MaxStoredGold", "1500"}, {"Hitpoints", "400"}},
        {{"ID", "20602"}, {"Name", "金库"}, {"ResName", "goldstore2"}, {"BuildingType", "4"}, {"BuildingWidth", "2"},
         {"BuildResource", "Elixir"}, {"BuildCost", "750"}, {"TownHallLevel", "1"}, {"BuildTimeH", "2"},
         {"MaxStoredGold", "3000"}, {"Hitpoints", "600"}},
        {{"ID", "20603"}, {"Name", "金库"}, {"ResName", "goldstore3"}, {"BuildingType", "4"}, {"BuildingWidth", "2"},
         {"BuildResource", "Elixir"}, {"BuildCost", "1500"}, {"TownHallLevel", "3"}, {"BuildTimeD", "1"},
         {"MaxStoredGold", "6000"}, {"Hitpoints", "800"}},
        {{"ID", "30101"}, {"Name", "营地"}, {"ResName", "camp1"}, {"BuildingWidth", "3"}, {"BuildResource", "Elixir"},
         {"BuildCost", "250"}, {"TownHallLevel", "1"}, {"HousingSpace", "20"}, {"Hitpoints", "400"}},
        {{"ID", "30201"}, {"Name", "兵营"}, {"ResName", "barrack1"}, {"BuildingType", "2"}, {"BuildingWidth", "3"},
         {"BuildResource", "Elixir"}, {"BuildCost", "200"}, {"TownHallLevel", "1"}, {"HousingSpace", "20"},
         {"Hitpoints", "250"}},
        {{"ID", "30202"}, {"Name", "兵营"}, {"ResName", "barrack2"}, {"BuildingType", "2"}, {"BuildingWidth", "3"},
         {"BuildResource", "Elixir"}, {"BuildCost", "1000"}, {"TownHallLevel", "1"}, {"BuildTimeM", "30"},
         {"HousingSpace", "25"}, {"Hitpoints", "300"}},
        {{"ID", "30203"}, {"Name", "兵营"}, {"ResName", "barrack3"}, {"BuildingType", "2"}, {"BuildingWidth", "3"},
         {"BuildResource", "Elixir"}, {"BuildCost", "2500"}, {"TownHallLevel", "2"}, {"BuildTimeH", "2"},
         {"HousingSpace", "30"}, {"Hitpoints", "350"}},
        {{"ID", "30301"}, {"Name", "研究所"}, {"ResName", "lab1"}, {"BuildingType", "2"}, {"BuildingWidth", "3"},
         {"BuildResource", "Elixir"}, {"BuildCost", "2500"}, {"TownHallLevel", "3"}, {"Hitpoints", "500"}},
        {{"ID", "30302"}, {"Name", "研究所"}, {"ResName", "lab2"}, {"BuildingType", "2"}, {"BuildingWidth", "3"},
         {"BuildResource", "Elixir"}, {"BuildCost", "50000"}, {"TownHallLevel", "4"}, {"Hitpoints", "550"}},
        {{"ID", "30701"}, {"Name", "将军府"}, {"ResName", "herotower1"}, {"BuildingWidth", "2"},
         {"BuildResource", "Elixir"}, {"BuildCost", "2000"}, {"TownHallLevel", "3"}, {"Hitpoints", "800"}},
        {{"ID", "10101"}, {"Name", "火炮"}, {"ResName", "cannon1"}, {"BuildingWidth", "2"}, {"BuildResource", "Gold"},
         {"BuildCost", "250"}, {"TownHallLevel", "1"}, {"Hitpoints", "400"}, {"Damage", "9"}},
        {{"ID", "10102"}, {"Name", "火炮"}, {"ResName", "cannon2"}, {"BuildingWidth", "2"}, {"BuildResource", "Gold"},
         {"BuildCost", "1000"}, {"TownHallLevel", "1"}, {"BuildTimeM", "15"}, {"Hitpoints", "450"},
         {"Damage", "11"}},
        {{"ID", "10301"}, {"Name", "城墙"}, {"ResName", "wall1"}, {"BuildingType", "5"}, {"BuildingWidth", "1"},
         {"BuildResource", "Gold"}, {"BuildCost", "50"}, {"TownHallLevel", "1"}, {"Hitpoints", "300"}},
        {{"ID", "30502"}, {"Name", "联盟城堡"}, {"ResName", "clancastle2"}, {"BuildingType", "12"},
         {"BuildingWidth", "3"}, {"HousingSpace", "20"}, {"Hitpoints", "1400"}},
        {{"ID", "30602"}, {"Name", "聚贤馆"}, {"ResName", "herohall2"}, {"BuildingWidth", "3"}, {"Hitpoints", "950"}},
        {{"ID", "30608"}, {"Name", "聚贤馆"}, {"ResName", "herohall8"}, {"BuildingWidth", "3"}, {"Hitpoints", "900"}},
        {{"ID", "50101"}, {"Name", "地雷"}, {"ResName", "bomb1"}, {"BuildingWidth", "1"}, {"BuildResource", "Gold"},
         {"BuildCost", "400"}, {"TownHallLevel", "3"}, {"Hitpoints", "10"}},
    };
    // Each level draws from its own sheet, as the game's table says.
    for (table_test::Row& row : rows) {
        // All rows above give a ResName; a row added without one would have no sheet name to copy.
        row["res002"] = row["ResName"];
    }
    return table_test::buildText(rows);
}

// Makes one row for each town-hall level from 1 to 10, with the level as its Name. The limit
// columns come from the game's own list, so the header keeps up when that list grows; a new column
// still needs a value in the rows below if a test depends on it.
std::string townhallTable() {
    std::vector<std::string> columns = {"Name", "AttackCost"};
    for (const char* column : fort::townhallLimitColumns()) {
        columns.push_back(column);
    }
    std::vector<Row> rows;
    for (int level = 1; level <= 10; ++level) {
        // Cells are text, so the computed limits are turned into strings here.
        const auto n = [](int value) { return std::to_string(value); };
        // The limits step up at levels 2, 3 and 4, which lets a test meet both a closed and an
        // open building. At level 1 there is one Gold-Mine, no Archer-Tower and no Laboratory; at
        // level 3 there are three mines, one tower, one laboratory, 75 walls and two bombs; from
        // level 4 on there are four mines.
        rows.push_back({{"Name", n(level)},
                        {"Troop-Housing", n(level < 3 ? 1 : 2)},
                        {"Elixir-Storage", n(level < 3 ? 1 : 2)},
                        {"Gold-Storage", n(level < 3 ? 1 : 2)},
                        {"Elixir-Pump", n(level)},
                        {"Gold-Mine", n(level < 2 ? 1 : (level < 4 ? 3 : 4))},
                        {"Barrack", n(level < 2 ? 1 : 2)},
                        {"Cannon", n(level < 2 ? 1 : 2)},
                        {"Wall", n(25 * level)},
                        {"Archer-Tower", n(level < 2 ? 0 : 1)},
                        {"Worker-Building", n(level < 3 ? 2 : 5)},
                        {"Laboratory", n(level < 3 ? 0 : 1)},
                        {"heroTower", n(level < 3 ? 0 : 1)},
                        {"bomb", n(level < 3 ? 0 : 2)}});
    }
    return table_test::tableText(columns, rows);
}

// Lists the full set of columns but fills only those the screens' tests need; the frame, resource
// and flying columns get no value from the rows.
std::string unitTable() {
    const std::vector<std::string> columns = {
        "ID", "Name", "ResID", "HousingSpace", "BarrackLevel", "LaboratoryLevel", "Speed", "Hitpoints",
        "TrainingTime", "TrainingResource", "TrainingCost", "UpgradeTimeH", "UpgradeResource", "UpgradeCost",
        "AttackRange", "AttackSpeed", "Damage", "PreferedTargetDamageMod", "DamageRadius", "PreferedTargetBuilding",
        "IsFlying", "AirTargets", "GroundTargets", "dir", "shootTime", "needexp", "res001", "res002", "res003",
        "frames0", "frames1", "frames2", "frames3", "frames4", "frames5", "frames6", "frames7", "frames0Time",
        "frames1Time", "frames2Time", "frames3Time", "frames4Time", "frames5Time", "frames6Time", "frames7Time"};
    // All twelve parameters are plain strings, so the compiler does not notice two that are
    // swapped; keep to the order of the signature. The row for 10102 reads: space 1, barracks
    // level 1, laboratory level 1, 54 hitpoints, 20 seconds and 40 elixir to train, 1 hour and 500
    // to upgrade, damage 11, target 0.
    const auto unit = [](const char* id, const char* name, const char* space, const char* barrack, const char* lab,
                         const char* hp, const char* seconds, const char* cost, const char* hours,
                         const char* upgrade, const char* damage, const char* target) {
        return Row{{"ID", id},           {"Name", name},         {"HousingSpace", space},
                   {"BarrackLevel", barrack}, {"LaboratoryLevel", lab}, {"Speed", "16"},
                   {"Hitpoints", hp},     {"TrainingTime", seconds}, {"TrainingResource", "Elixir"},
                   {"TrainingCost", cost}, {"UpgradeTimeH", hours}, {"UpgradeCost", upgrade},
                   {"Damage", damage},   {"PreferedTargetBuilding", target}, {"GroundTargets", "1"}};
    };
    // The barracks level needed rises by one with each kind, from 1 for 10101 to 7 for 10701. Just
    // the first two kinds have more than one level, so those are the ones to use for upgrades and
    // research; the first level of each kind has an upgrade time and cost of 0.
    return table_test::tableText(
        columns, {
                     unit("10101", "步兵", "1", "1", "0", "45", "20", "25", "0", "0", "8", "0"),
                     unit("10102", "步兵", "1", "1", "1", "54", "20", "40", "1", "500", "11", "0"),
                     unit("10103", "步兵", "1", "1", "2", "65", "20", "60", "2", "2000", "14", "0"),
                     unit("10201", "弓手", "1", "2", "0", "20", "25", "50", "0", "0", "7", "0"),
                     unit("10202", "弓手", "1", "2", "1", "23", "25", "80", "1", "800", "9", "0"),
                     unit("10301", "刀盾", "5", "3", "0", "300", "120", "250", "0", "0", "12", "1"),
                     unit("10401", "骑兵", "2", "4", "0", "100", "60", "150", "0", "0", "20", "2"),
                     unit("10501", "连弩", "3", "5", "0", "90", "90", "300", "0", "0", "25", "5"),
                     unit("10601", "投石", "4", "6", "0", "150", "200", "600", "0", "0", "40", "3"),
                     unit("10701", "火兵", "2", "7", "0", "120", "100", "500", "0", "0", "30", "1"),
                 });
}

// The members are ready before this body runs, so the ScopedTables were already made over the
// three tables and the rows are loaded into those same objects. The player and mode fields are set
// before GameWorld::create, so the world is made with them in place.
BaseScreenTest::BaseScreenTest() {
    table_test::loadText(m_buildings, buildTable());
    table_test::loadText(m_townhalls, townhallTable());
    table_test::loadText(m_units, unitTable());
    // Drops a client left by an earlier test, so that requests() does not begin with that test's
    // queue.
    fort::HttpClient::destroySingleton();
    // The sheets the boot scene loads for the whole game.
    for (const char* sheet : {"font", "barrack", "building001"}) {
        // The destructor gives back these same three names; a sheet added to one list belongs in
        // the other too.
        lumen::ImgMgr::getSingleton().addSpriteFrames(sheet);
    }
    lumen::registerSceneNormalFont(lumen::FontMgr::getSingleton());
    state().m_paused = true;
    pastTheTutorial();
    state().m_gameMode = fort::LogicInfo::kModeHome;
    state().m_myInfo.uid = 7;
    state().m_myInfo.uname = "守城者";
    // The fixture keeps its own reference in m_world beside the stage's child, so world() stays
    // valid even if a test clears the stage.
    m_world = GameWorld::create();
    stage().addChild(m_world.get());
}

// The stage is emptied first, while the sheets, the world and the tables its nodes may use are
// still there. The members follow after this body in reverse order of declaration, so each
// ScopedTable ends before the table it was given.
BaseScreenTest::~BaseScreenTest() {
    stage().removeAllChildren();
    for (const char* sheet : {"font", "barrack", "building001"}) {
        lumen::ImgMgr::getSingleton().removeRes(sheet);
    }
    m_world = nullptr;
    fort::PlayerScene::destroySingleton();
    fort::HttpClient::destroySingleton();
}

// Adds the record to the player's list and lets the state count it. This makes no map object: call
// it before showMap if the test wants to select the building.
fort::UserBuildingInfo& BaseScreenTest::addRecord(int bid, int x, int y, int recordState) {
    auto record = std::make_unique<fort::UserBuildingInfo>();
    record->bid = bid;
    record->state = recordState;
    record->x = x;
    record->y = y;
    // The reference is taken before the pointer moves into the list. The record itself stays where
    // it is on the heap, so the reference holds even when later records make the list grow.
    fort::UserBuildingInfo& added = *record;
    state().m_myBuildings.push_back(std::move(record));
    // Runs after the record is in the list, otherwise the recount would miss it.
    state().onRefurbishTownhall();
    return added;
}

// Call it after the records are added, and before select. The scene gets a plain pointer to the
// world, which the fixture goes on owning.
void BaseScreenTest::showMap() {
    // A scene made again (a test's second base) knows the host too.
    fort::PlayerScene::getSingleton().gameWorld = m_world.get();
    // Comes after the pointer above is set, so the host is already there while the scene builds
    // itself.
    fort::PlayerScene::getSingleton().init(960, 640);
}

// Takes the building object from the record as it stands, so showMap must have made it first.
// Setting the field directly skips what a tap on the map would do.
fort::Building* BaseScreenTest::select(const fort::UserBuildingInfo& record) {
    fort::PlayerScene::getSingleton().curBuilding = record.building;
    return record.building;
}

// Writes the numbers as given, without holding gold or oil to their capacity, so a test can set up
// a full or overfull store. Gems have no capacity.
void BaseScreenTest::setMoney(int gold, int maxGold, int oil, int maxOil, int gems) {
    fort::UserInfo& me = state().m_myInfo;
    me.gold = gold;
    me.maxGold = maxGold;
    me.oil = oil;
    me.maxOil = maxOil;
    me.gem = gems;
}

// Reads the queue without emptying it, so a second call lists the earlier requests again. A
// request without parameters still ends in the blank that joins the two parts.
std::vector<std::string> BaseScreenTest::requests() const {
    std::vector<std::string> lines;
    for (const fort::HttpClient::_RequestNode& node : fort::HttpClient::getSingleton().requests()) {
        lines.push_back(node.path + " " + node.params);
    }
    return lines;
}

void BaseScreenTest::wait(float seconds) {
    // The half added before the cut rounds to the nearest frame. wait(1.0f / 60) has to give one
    // frame, even if the product lands just below 1; wait(0.5f) gives 30, and zero or less gives
    // none.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
        // The clock moves before the frame, so code that asks for the time during the frame sees
        // the new one. The division is in whole numbers: 16666 microseconds a frame, so 60 frames
        // make 999960 and not a full million.
        clock.advanceMicros(1000000 / 60);
        advance(1.0f / 60);
    }
}

void BaseScreenTest::settle() {
    // Seventy frames are about 1.17 seconds of game time. The atlas gets its idle call before each
    // frame, so glyphs asked for in one frame can be filled in ahead of the next.
    for (int i = 0; i < 70; ++i) {
        lumen::MapFont2Mgr::getSingleton().onIdel(1.0f / 60);
        wait(1.0f / 60);
    }
}

::testing::AssertionResult BaseScreenTest::drawnAs(const std::string& name, const std::string& folder) {
    // Moves game time on at each call, so a second drawnAs in one test draws a later moment than
    // the first.
    settle();
    const std::optional<engine::Canvas> shot = engine::Renderer::renderRunningScene();
    // Fails with its own message here, since there are no pixels to compare with the picture.
    if (!shot) {
        return ::testing::AssertionFailure() << "nothing was drawn";
    }
    return testing_support::matchesGolden(shot->pixels(), folder + "/" + name);
}

}  // namespace base_test
