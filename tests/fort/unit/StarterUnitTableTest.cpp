/*
 * Loads CSV files from data/tables as they stand and checks their rows against each other. Each
 * test gets freshly loaded tables, plus the raw first column of the unit and card files, so that
 * rows lost in loading still show. Unit and building ids are a kind times 100 plus a level, and
 * the level counts go up from 1 to the first missing id. The last test joins the unit, building
 * and town-hall tables: a barracks or laboratory level leads to a town-hall level, which sets the
 * ceiling for costs and housing space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fort/card/BagItemInfo.h"
#include "fort/card/CardMgr.h"
#include "fort/table/BuildSlots.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/MoneyCode.h"
#include "fort/table/ScopedTable.h"
#include "fort/table/TownhallLevelInfo.h"
#include "fort/unit/PersonMgr.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

// The project's own unit table in data/tables, read with the other starter
// tables: every row can be drawn and moved, every hero card reaches a unit
// with hit points at every level, and every soldier kind can be trained,
// housed, researched and paid for in a base built from the starter tables.
namespace {

// Unit ids keep the level in two digits: no card's unit goes past level 99.
constexpr int kTopCardLevel = 99;

// Binary mode keeps line ends as they are in the file. A file that can't be opened gives an empty
// string, not an error, so the tests have to notice missing rows themselves.
std::string starterText(const std::string& name) {
    std::ifstream file(testing_support::sourceDir() + "/data/tables/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The first cell of every data row: the table's keys, duplicates included.
std::vector<int> keysOf(const std::string& text) {
    std::vector<int> keys;
    std::istringstream lines(text);
    std::string line;
    // Drops the header line, which holds column names and no key.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // In a file with CRLF line ends a blank line reads as a lone carriage return, which would
        // otherwise count as key 0.
        if (!line.empty() && line != "\r") {
            keys.push_back(std::atoi(line.substr(0, line.find(',')).c_str()));
        }
    }
    return keys;
}

template <class Table>
void loadStarter(Table& table, const std::string& name) {
    // The text lives only until this function returns, so the table must not keep pointers into
    // it.
    const std::string text = starterText(name);
    table.reloadFromMem(text.data(), text.size());
}

class StarterUnitTable : public ::testing::Test {
protected:
    StarterUnitTable() {
        // Has to exist before the first load, so that whatever the loaders log ends up in
        // complaints.
        testing_support::LogCapture log;
        loadStarter(units, "player.csv");
        loadStarter(cards, "herocard.csv");
        loadStarter(buildings, "build.csv");
        loadStarter(townhalls, "townhall.csv");
        complaints = log.lines();
        unitIds = keysOf(starterText("player.csv"));
        cardIds = keysOf(starterText("herocard.csv"));
    }

    // Counts levels up from 1 and stops at the first gap: with 30201 and 30202 but no 30203, kind
    // 302 has 2. A kind without a level 1 gives 0.
    int levelsOf(int kind) const {
        int level = 1;
        while (buildings.getBuildingInfo(kind * 100 + level)) {
            ++level;
        }
        return level - 1;
    }

    // Gives 0 when the building has no such level. A townHallLevel below 1 in the table counts as
    // 1, the lowest level a base can have.
    int townhallFor(int kind, int level) const {
        const fort::BuildingInfo* const info = buildings.getBuildingInfo(kind * 100 + level);
        return info ? std::max(info->townHallLevel, 1) : 0;
    }

    // The most a base at that town-hall level holds in its storages or troop
    // housings: the allowed count of the kind at its highest allowed level,
    // plus what the town hall itself holds.
    int mostHeld(int kind, int townhallLevel, int (*amount)(const fort::BuildingInfo&)) const {
        // Stays 0 if no level of the kind is allowed yet, which leaves just the hall's own amount.
        int best = 0;
        for (int level = 1; level <= levelsOf(kind); ++level) {
            const fort::BuildingInfo& info = *buildings.getBuildingInfo(kind * 100 + level);
            if (std::max(info.townHallLevel, 1) <= townhallLevel) {
                best = std::max(best, amount(info));
            }
        }
        const fort::BuildingInfo* const hall = buildings.getBuildingInfo(20100 + townhallLevel);
        const int own = hall ? amount(*hall) : 0;
        // If the hall holds 500 and two storages of at most 1000 are allowed, this gives 500 + 2 *
        // 1000 = 2500. The level must be one that getInfo knows, since its result is dereferenced
        // unchecked.
        return own + (*townhalls.getInfo(townhallLevel))[fort::slotOfKind(kind)] * best;
    }

    // Training and research costs in MoneyCode::Oil are held against this figure.
    int grainAt(int townhallLevel) const {
        return mostHeld(204, townhallLevel, [](const fort::BuildingInfo& info) { return info.capacityOf(fort::MoneyCode::Oil); });
    }

    int housingAt(int townhallLevel) const {
        return mostHeld(301, townhallLevel, [](const fort::BuildingInfo& info) { return info.housingSpace; });
    }

    fort::PersonMgr units;
    // Declared after units, so it is built after that table and destroyed before it.
    fort::ScopedTable<fort::PersonMgr> useUnits{units};
    fort::CardMgr cards;
    fort::BuildingMgr buildings;
    fort::TownhallLevelInfo townhalls;
    std::vector<std::string> complaints;
    std::vector<int> unitIds;
    std::vector<int> cardIds;
};

TEST_F(StarterUnitTable, EveryRowIsAWellFormedUnitThatCanBeDrawnAndMoved) {
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    ASSERT_FALSE(unitIds.empty());
    // A repeated id would lose its second row without a word.
    EXPECT_EQ(std::set<int>(unitIds.begin(), unitIds.end()).size(), unitIds.size());
    // Goes through the keys of the file and not the loaded table, so a row the loader skipped
    // fails at the null check below.
    for (const int id : unitIds) {
        // 10203 splits into type 102 and level 3. Heroes may have level 0, as in 30100, while
        // soldiers start at 1.
        const int type = id / 100;
        const int level = id % 100;
        const bool soldier = type >= 101 && type <= 110 && level >= 1;
        const bool hero = type >= 301 && type <= 308;
        EXPECT_TRUE(soldier || hero || id == 20201) << id << " is no unit id";
        const fort::SoldierInfo* const row = units.getSoldierInfo(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->ID, id);
        EXPECT_FALSE(row->Name.empty()) << id;
        EXPECT_FALSE(row->ResID.empty()) << id;
        EXPECT_GT(row->Hitpoints, 0) << id;
        EXPECT_GT(row->Speed, 0) << id << ": a tile takes 7200 / Speed ms";
        EXPECT_GT(row->AttackSpeed, 0) << id;
        EXPECT_LT(row->shootTime, row->AttackSpeed) << id << ": the shot leaves within the strike";
        EXPECT_TRUE(row->dir == 1 || row->dir == 3 || row->dir == 5) << id;
        for (const int action : {0, 1, 3}) {  // strike, walk and stand are played
            EXPECT_GT(row->frames[action], 0) << id << " action " << action;
            EXPECT_GT(row->framesTime[action], 0) << id << " action " << action;
        }
        if (hero) {
            EXPECT_GT(row->needexp, 0) << id << ": the hero screen divides by it";
        }
    }
}

TEST_F(StarterUnitTable, EveryHeroCardHasFullHitPointsAtEveryLevel) {
    int heroCards = 0;
    for (const int cardId : cardIds) {
        // Ids from 100000 to 199999 are the hero cards; other cards have no unit to check.
        if (cardId < 100000 || cardId > 199999) {
            continue;
        }
        ++heroCards;
        const fort::CardInfo* const row = cards.getNode(cardId);
        ASSERT_NE(row, nullptr) << cardId;
        EXPECT_EQ(row->soldierid % 100, 0) << cardId << ": soldierid is the level-0 unit";
        const int type = row->soldierid / 100;
        EXPECT_TRUE(type >= 301 && type <= 308) << cardId;

        // The calls below look the card up in the bag, so it has to be added first. Using the card
        // id as bag id lets one number serve for both.
        fort::BagItemInfo card;
        card.bagid = cardId;
        card.cardid = cardId;
        cards.addItem(card);
        const int levelZeroHp = cards.getFullHP(cardId, 0);
        for (int level = 0; level <= kTopCardLevel; ++level) {
            const int full = cards.getFullHP(cardId, level);
            // A card counts as ready for battle against its level-0 unit.
            ASSERT_GE(full, levelZeroHp) << cardId << " level " << level;
            ASSERT_GT(full, 0) << cardId << " level " << level;
            // Changes the card in the bag itself, before its hit points are set and judged at this
            // level.
            cards.getBagItem(cardId)->curlevel = level;
            cards.setFullHP(cardId, full);
            EXPECT_TRUE(cards.isFullHP(cardId)) << cardId << " level " << level;
            EXPECT_EQ(cards.countFullHPTime(cardId), 0) << cardId << " level " << level;
            // The value passed is what the card has now, not its maximum: with 1 point left,
            // healing must take time.
            cards.setFullHP(cardId, 1);
            EXPECT_GT(cards.countFullHPTime(cardId), 0) << cardId << " level " << level;
        }
    }
    // Without this the test would pass on a table that has no hero card at all.
    EXPECT_GT(heroCards, 0);
}

TEST_F(StarterUnitTable, EverySoldierKindIsTrainedHousedResearchedAndPaidFor) {
    const int topBarracks = levelsOf(302);
    const int topLaboratory = levelsOf(303);
    ASSERT_GT(topBarracks, 0);
    ASSERT_GT(topLaboratory, 0);
    int firstBarracksKinds = 0;
    for (int kind = 101; kind <= 110; ++kind) {
        const fort::SoldierInfo* const first = units.getSoldierInfo(kind * 100 + 1);
        ASSERT_NE(first, nullptr) << kind;
        const int barracks = first->BarrackLevel;
        ASSERT_GE(barracks, 1) << kind;
        ASSERT_LE(barracks, topBarracks) << kind << " is never trained";
        // Adds 1 for a kind that a level 1 barracks can train, otherwise 0.
        firstBarracksKinds += barracks == 1;
        // The lowest town-hall level at which this kind can be trained. Cost and space are judged
        // there, where storages and housings are smallest.
        const int trainedFrom = townhallFor(302, barracks);
        // The laboratory counts levels from 1 up to the first gap.
        int topLevel = 1;
        while (units.getSoldierInfo(kind * 100 + topLevel + 1)) {
            ++topLevel;
        }
        EXPECT_GT(topLevel, 1) << kind << " has nothing to research";
        // Compares the raw rows of the kind with the unbroken run: 10101, 10102 and 10104 give 3
        // rows against a top level of 2.
        EXPECT_EQ(std::count_if(unitIds.begin(), unitIds.end(), [kind](int id) { return id / 100 == kind; }), topLevel)
            << kind << " has a gap";
        // Holds the laboratory level the previous unit level needed, so the requirement may stay
        // or rise but never fall.
        int laboratory = 0;
        for (int level = 1; level <= topLevel; ++level) {
            const fort::SoldierInfo& row = *units.getSoldierInfo(kind * 100 + level);
            // All levels must share the barracks level of the first, because trainedFrom is worked
            // out just once.
            EXPECT_EQ(row.BarrackLevel, barracks) << row.ID;
            EXPECT_EQ(row.TrainingResource, fort::MoneyCode::Oil) << row.ID;
            EXPECT_GT(row.TrainingTime, 0) << row.ID;
            EXPECT_GT(row.TrainingCost, 0) << row.ID;
            EXPECT_LE(row.TrainingCost, grainAt(trainedFrom)) << row.ID;
            EXPECT_GT(row.HousingSpace, 0) << row.ID;
            EXPECT_LE(row.HousingSpace, housingAt(trainedFrom)) << row.ID << " never finds room";
            // Level 1 comes with the barracks and is not researched, so its research columns are
            // not looked at.
            if (level == 1) {
                continue;
            }
            EXPECT_GE(row.LaboratoryLevel, std::max(laboratory, 1)) << row.ID;
            // Ends the test here, since a laboratory level without a building row would give
            // town-hall level 0 below.
            ASSERT_LE(row.LaboratoryLevel, topLaboratory) << row.ID << " is never researched";
            laboratory = row.LaboratoryLevel;
            EXPECT_GT(row.UpgradeTimeH, 0) << row.ID;
            EXPECT_EQ(row.UpgradeResource, fort::MoneyCode::Oil) << row.ID;
            EXPECT_GT(row.UpgradeCost, 0) << row.ID;
            // Uses the laboratory level just stored, so the cost is held against the storages of
            // the earliest base that can start this research.
            EXPECT_LE(row.UpgradeCost, grainAt(townhallFor(303, laboratory))) << row.ID << " can never be paid";
        }
    }
    EXPECT_GT(firstBarracksKinds, 0) << "a first barracks trains nothing";
}

}  // namespace
