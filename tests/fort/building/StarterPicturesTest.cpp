// The project's own building rows name pictures that the sheet descriptions
// hold: every kind finds its shadow on the ground sheet and its body, fill,
// work and loop frames on its level's own sheet, walls their own sheet, and
// every footprint its ground tile, fence and ruins; each starts standing.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "../table/TableText.h"
#include "fort/table/BuildingMgr.h"
#include "support/Paths.h"

namespace {

std::string sourceText(const std::string& path) {
    std::ifstream file(testing_support::sourceDir() + "/data/" + path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The frame names of a sheet description, without ".png".
std::set<std::string> framesOf(const std::string& sheet) {
    const std::string text = sourceText("sheets/" + sheet + ".plist");
    std::set<std::string> names;
    const std::regex key("<key>([^<]+)\\.png</key>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1]);
    }
    return names;
}

// The frames a building of the row draws from its level's sheet (its shadow
// comes from the ground sheet).
std::vector<std::string> picturesOf(const fort::BuildingInfo& row) {
    const std::string& name = row.resName;
    switch (row.buildingType) {
        case 5: return {name + "_1_2", name + "_2_2", name + "_3_2"};
        case 10: return {name};
        default: break;
    }
    std::vector<std::string> pictures = {name + "_2"};
    if (row.buildingType == 4) {
        for (int level = 0; level < 4; ++level) {
            pictures.push_back(name + "_2_" + std::to_string(level));
        }
    }
    if (row.buildingType == 1 || row.buildingType == 8) {
        for (int frame = 0; frame < row.frameNums; ++frame) {
            pictures.push_back(name + "_4_" + std::to_string(frame));
        }
    }
    if (row.buildingType == 8) {
        for (int frame = 0; frame < 6; ++frame) {
            pictures.push_back(name + "_3_" + std::to_string(frame));
        }
    }
    return pictures;
}

TEST(StarterPictures, EveryBuildingFindsItsPicturesInTheSheetsItNames) {
    fort::BuildingMgr table;
    table_test::loadText(table, sourceText("tables/build.csv"));
    const std::string sheets = sourceText("tables/imgmgr.csv");
    const std::set<int> ownTypes = {0, 1, 2, 4, 5, 8, 10, 12};
    const std::set<std::string> ground = framesOf("building001");
    int checked = 0;
    for (int id = 10000; id < 100000; ++id) {
        const fort::BuildingInfo* const row = table.getBuildingInfo(id);
        if (!row || !ownTypes.count(row->buildingType)) {
            continue;
        }
        // A wall's pieces come from the sheet of its own picture name, which
        // it loads; every other level has a sheet of its own, after the ground's.
        const bool wall = row->buildingType == 5;
        const std::string sheet = wall ? row->resName : row->res[1];
        EXPECT_EQ(wall ? row->res[0] : row->res[1], sheet) << id;
        EXPECT_EQ(sheet, row->resName) << id;
        EXPECT_NE(sheets.find("\n" + sheet + ","), std::string::npos) << id << ": sheet " << sheet;
        const std::set<std::string> frames = framesOf(sheet);
        for (const std::string& picture : picturesOf(*row)) {
            EXPECT_TRUE(frames.count(picture)) << id << ": " << picture << " in " << sheet;
        }
        if (!wall && row->buildingType != 10) {
            EXPECT_EQ(row->res[0], "building001") << id;
            EXPECT_TRUE(ground.count(row->resName + "_1")) << id << ": its shadow joins the ground layer's batch";
        }
        // At 0 hit points a building stands as destroyed: its body is hidden.
        EXPECT_GT(row->hitpoints, 0) << id << ": drawn as ruins";
        const std::string tiles = std::to_string(row->buildingWidth / 2);
        for (const std::string& overlay : {"tile" + tiles, "fence" + tiles, "destroy_" + tiles}) {
            EXPECT_TRUE(row->buildingType == 5 || ground.count(overlay)) << id << ": " << overlay;
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
    const std::set<std::string> icons = framesOf("mainui");
    for (const char* icon : {"ui_img_gold", "ui_img_gold_f", "ui_img_oil", "ui_img_oil_f", "ui_img_train",
                             "ui_img_full", "ui_img_null", "ui_img_pro_bk", "ui_img_pro_org", "ui_img_pro_org1"}) {
        EXPECT_TRUE(icons.count(icon)) << icon;
    }
}

TEST(StarterPictures, TheBaseHasEveryKindAtItsLevels) {
    fort::BuildingMgr table;
    table_test::loadText(table, sourceText("tables/build.csv"));
    struct Kind {
        int kind;
        int levels;
        int type;
    };
    const Kind kinds[] = {
        {103, 10, 5},  {201, 10, 0}, {202, 1, 0}, {203, 10, 8}, {204, 10, 4}, {205, 10, 1}, {206, 10, 4},
        {301, 10, 0},  {302, 10, 2}, {303, 10, 2}, {305, 5, 12}, {306, 7, 0}, {307, 5, 13}, {608, 1, 10},
        {609, 1, 0},  {610, 1, 0},
    };
    for (const Kind& k : kinds) {
        int previousCost = -1;
        int previousSeconds = -1;
        for (int level = 1; level <= k.levels; ++level) {
            const fort::BuildingInfo* const row = table.getBuildingInfo(k.kind * 100 + level);
            ASSERT_NE(row, nullptr) << k.kind << " level " << level;
            EXPECT_EQ(row->buildingType, k.type) << row->id;
            EXPECT_GT(row->buildCost, previousCost) << row->id;       // prices grow
            EXPECT_GE(row->buildSeconds(), previousSeconds) << row->id;  // and times never shrink
            previousCost = row->buildCost;
            previousSeconds = row->buildSeconds();
        }
        EXPECT_EQ(table.getBuildingInfo(k.kind * 100 + k.levels + 1), nullptr) << k.kind;
    }
    std::set<int> obstacleSizes;
    for (int id = 90000; id < 100000; ++id) {
        if (const fort::BuildingInfo* const row = table.getBuildingInfo(id)) {
            obstacleSizes.insert(row->buildingWidth / 2);
            EXPECT_GT(row->buildCost, 0) << id;
        }
    }
    EXPECT_GE(obstacleSizes.size(), 3u);
}

}  // namespace
