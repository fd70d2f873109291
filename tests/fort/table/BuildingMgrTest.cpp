/*
 * Checks how the building table is read from text and queried by id. Tests load rows into a local
 * table, then look up the parsed record and compare its fields, covering defaults, unit
 * conversion, repeated ids and damaged cells. Loading adds to what the table already holds, so
 * tests that reuse an id across cases need a new table. The last test swaps the sheet loader,
 * which is shared by all tables, and puts the old one back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fort/table/BuildingMgr.h"
#include "support/LogCapture.h"
#include "TableText.h"

namespace {

using table_test::buildText;
using table_test::loadText;
using table_test::Row;

TEST(BuildingMgr, ReadsEveryColumnOfARow) {
    fort::BuildingMgr table;
    loadText(table, buildText({{{"ID", "10103"}, {"Name", "火炮"}, {"ResName", "cannon"}, {"BuildingType", "3"},
                                {"BuildingWidth", "2"}, {"heightOff", "-12"}, {"BuildTimeD", "1"},
                                {"BuildTimeH", "2"}, {"BuildTimeM", "3"}, {"BuildResource", "Gold"},
                                {"BuildCost", "2500"}, {"TownHallLevel", "3"}, {"HousingSpace", "5"},
                                {"Hitpoints", "620"}, {"RegenTime", "7"}, {"AttackRange", "900"},
                                {"AttackSpeed", "800"}, {"Damage", "11"}, {"AirTargets", "0"},
                                {"GroundTargets", "1"}, {"MinAttackRange", "100"}, {"UnitProduction", "4"},
                                {"Exp", "40"}, {"soldierTower", "10201"}, {"soldierNumsTower", "2"},
                                {"soldierX1", "1"}, {"soldierX2", "-2"}, {"soldierX3", "3"}, {"soldierY1", "4"},
                                {"soldierY2", "5"}, {"soldierY3", "-6"}, {"frameNums", "6"}, {"aniLoop", "2"},
                                {"cannonframenums", "3"}, {"cannonmainframe", "9"}, {"res001", "building001"},
                                {"res003", "cannon002"}}}));

    const fort::BuildingInfo* info = table.getBuildingInfo(10103);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->id, 10103);
    // The last two digits of an id are the level and the rest is the kind: 10103 splits into kind
    // 101 and level 3.
    EXPECT_EQ(info->level(), 3);
    EXPECT_EQ(info->kind(), 101);
    EXPECT_EQ(info->name, "火炮");
    EXPECT_EQ(info->resName, "cannon");
    EXPECT_EQ(info->buildingType, 3);
    EXPECT_EQ(info->buildingWidth, 4);  // stored doubled
    EXPECT_EQ(info->heightOff, -12);
    // Days, hours and minutes are joined into seconds: 86400 + 7200 + 180 = 93780.
    EXPECT_EQ(info->buildSeconds(), 86400 + 2 * 3600 + 3 * 60);
    EXPECT_EQ(info->buildResource, fort::MoneyCode::Gold);
    EXPECT_EQ(info->buildCost, 2500);
    EXPECT_EQ(info->townHallLevel, 3);
    EXPECT_EQ(info->housingSpace, 5);
    // The row has no produced money, which reads as None, whereas a price falls back to gold.
    EXPECT_EQ(info->producesResource, fort::MoneyCode::None);
    EXPECT_EQ(info->hitpoints, 620);
    EXPECT_EQ(info->regenTime, 7);
    EXPECT_EQ(info->attackRange, 900);
    EXPECT_EQ(info->attackSpeed, 800);
    EXPECT_EQ(info->damage, 11);
    EXPECT_EQ(info->airTargets, 0);
    EXPECT_EQ(info->groundTargets, 1);
    EXPECT_EQ(info->minAttackRange, 100);
    EXPECT_EQ(info->unitProduction, 4);
    EXPECT_EQ(info->exp, 40);
    EXPECT_EQ(info->soldierTower, 10201);
    EXPECT_EQ(info->soldierNumsTower, 2);
    EXPECT_EQ(info->soldierX, (std::array<int, 3>{1, -2, 3}));
    EXPECT_EQ(info->soldierY, (std::array<int, 3>{4, 5, -6}));
    EXPECT_EQ(info->frameNums, 6);
    // The cell holds 2, so the flag is not limited to the value 1.
    EXPECT_TRUE(info->aniLoop);
    EXPECT_EQ(info->cannonFrameNums, 3);
    EXPECT_EQ(info->cannonMainFrame, 9);
    // Each sheet name keeps its own place; the unnamed second one stays empty instead of the third
    // moving up.
    EXPECT_EQ(info->res, (std::array<std::string, 3>{"building001", "", "cannon002"}));
}

// Names must match exactly, including case and spaces. An unknown price counts as gold, code 1,
// and an unknown product as none, code -1. "ResourceMax" replaces the capacity of the produced
// money only: a gold producer goes from 7 to 1000 gold and keeps 9 for the other, while a building
// that produces nothing keeps 7 and 9.
TEST(BuildingMgr, ReadsPriceAndProducedMoney) {
    struct Case {
        const char* price;
        const char* produces;
        int priceCode;
        int producedCode;
        int gold;  // capacity after "ResourceMax" 1000 over "MaxStoredGold" 7
        int oil;   // capacity after "ResourceMax" 1000 over "MaxStoredElixir" 9
    };
    const Case cases[] = {
        {"Gold", "Gold", 1, 1, 1000, 9},      {"Elixir", "Elixir", 2, 2, 7, 1000},
        {"Diamonds", "", 0, -1, 7, 9},        {"gold", "gold", 1, -1, 7, 9},
        {"", "None", 1, -1, 7, 9},            {"diamonds", "elixir", 1, -1, 7, 9},
        {"Elixir ", "Gold ", 1, -1, 7, 9},    // spaces belong to the cell
    };
    for (const Case& c : cases) {
        // The cases share the id 20501 and the first row of an id stays, so one table for all
        // would keep answering with the first case.
        fort::BuildingMgr table;
        loadText(table, buildText({{{"ID", "20501"}, {"BuildResource", c.price}, {"ProducesResource", c.produces},
                                    {"ResourceMax", "1000"}, {"MaxStoredGold", "7"}, {"MaxStoredElixir", "9"}}}));
        const fort::BuildingInfo* info = table.getBuildingInfo(20501);
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(std::string(c.price) + " / " + c.produces);
        EXPECT_EQ(info->buildResource, c.priceCode);
        EXPECT_EQ(info->producesResource, c.producedCode);
        EXPECT_EQ(info->maxStoredGold, c.gold);
        EXPECT_EQ(info->maxStoredElixir, c.oil);
        EXPECT_EQ(info->capacityOf(info->producesResource), c.producedCode < 0 ? 0 : 1000);
    }
}

// A second load neither clears nor overwrites: 20101 keeps the cost 1 from its first row through a
// repeat in the same text and another in the next, while the new id 20102 is added.
TEST(BuildingMgr, FirstRowOfAnIdStaysAcrossRepeatsAndReloads) {
    fort::BuildingMgr table;
    loadText(table, buildText({{{"ID", "20101"}, {"BuildCost", "1"}}, {{"ID", "20101"}, {"BuildCost", "2"}}}));
    loadText(table, buildText({{{"ID", "20101"}, {"BuildCost", "3"}}, {{"ID", "20102"}, {"BuildCost", "4"}}}));

    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.getBuildingInfo(20101)->buildCost, 1);
    EXPECT_EQ(table.getBuildingInfo(20102)->buildCost, 4);
    EXPECT_EQ(table.getBuildingInfo(20103), nullptr);
}

TEST(BuildingMgr, MalformedCellsAreDefaultedWithAReason) {
    // The capture has to exist before the load, because the messages are written while rows are
    // read.
    testing_support::LogCapture log;
    fort::BuildingMgr table;
    const std::string text =
        "ID,BuildingWidth,BuildCost,Hitpoints\n"
        "abc,1,1,1\n"        // no id: refused
        "0,1,1,1\n"          // not a building id: refused
        "20101,3,12abc,x\n"  // a prefix is read, a word is 0
        "20102,100,5,5\n"    // a footprint wider than the map
        "20103,-1,5\n"       // a short row and a negative width
        "99999999999,1,1,1\n";
    loadText(table, text);

    // Of six rows two are refused for lack of an id; the others are kept even where single cells
    // are bad.
    EXPECT_EQ(table.size(), 4u);
    const fort::BuildingInfo* first = table.getBuildingInfo(20101);
    ASSERT_NE(first, nullptr);
    // The width of 3 is stored doubled. The widths 100 and -1 below become 0, so a bad footprint
    // costs the row its width but not its place in the table.
    EXPECT_EQ(first->buildingWidth, 6);
    EXPECT_EQ(first->buildCost, 12);
    EXPECT_EQ(first->hitpoints, 0);
    EXPECT_EQ(table.getBuildingInfo(20102)->buildingWidth, 0);
    EXPECT_EQ(table.getBuildingInfo(20103)->buildingWidth, 0);
    EXPECT_EQ(table.getBuildingInfo(20103)->hitpoints, 0);
    EXPECT_NE(table.getBuildingInfo(2147483647), nullptr);  // clamped, not wrapped

    EXPECT_TRUE(log.contains("no column \"Name\"")) << log.text();
    // Rows are numbered from 1 after the header and refused rows count too, so the row of 20101 is
    // row 3.
    EXPECT_TRUE(log.contains("row 1 has no building id")) << log.text();
    EXPECT_TRUE(log.contains("row 2 has no building id")) << log.text();
    EXPECT_TRUE(log.contains("row 3 \"BuildCost\" is not a plain number; read as 12")) << log.text();
    EXPECT_TRUE(log.contains("row 3 \"Hitpoints\" is not a number")) << log.text();
    EXPECT_TRUE(log.contains("row 4 has a footprint outside the map")) << log.text();
    EXPECT_TRUE(log.contains("row 5 has no cell \"Hitpoints\"")) << log.text();
}

TEST(BuildingMgr, AnEmptyOrMissingTableAnswersNothing) {
    fort::BuildingMgr table;
    loadText(table, "");
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.getBuildingInfo(20101), nullptr);
    // Without a row for the id no building is made, and the caller gets an empty result to test
    // for.
    EXPECT_FALSE(table.newBuilding(20101, nullptr));
}

TEST(BuildingMgr, LoadsTheNamedSheetsOnce) {
    fort::BuildingMgr table;
    loadText(table, buildText({{{"ID", "20101"}, {"res001", "building001"}, {"res003", "townhall"}},
                               {{"ID", "20201"}}}));
    std::vector<std::string> loaded;
    // The loader belongs to the class, not to this table, and the lambda holds a reference to the
    // local list. It must be replaced before the list goes out of scope, or a later load would
    // write to a dead object.
    const auto previous = fort::BuildingMgr::setSheetLoader([&](const std::string& sheet) { loaded.push_back(sheet); });

    table.loadBuilddingRes(20101);
    table.loadBuilddingRes(20201);  // names none
    table.loadBuilddingRes(30101);  // no row
    // The sheets come in column order, and the unnamed second one is skipped rather than passed on
    // as an empty name.
    EXPECT_EQ(loaded, (std::vector<std::string>{"building001", "townhall"}));
    table.loadBuilddingRes(20101);
    // The table does not remember what it has loaded: a second call for the same id passes both
    // names on again, making 2 + 2.
    EXPECT_EQ(loaded.size(), 4u);

    // The checks since the swap are EXPECT ones, which carry on after a failure, so this line is
    // reached even then.
    fort::BuildingMgr::setSheetLoader(previous);
}

}  // namespace
