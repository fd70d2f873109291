/*
 * Builds table text in memory and feeds it to a table's loader, so that a test spells out only the
 * cells it cares about. The header alone decides which cells are written and in which order, and
 * loadText passes the finished text on by pointer and length.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

namespace table_test {

using Row = std::map<std::string, std::string>;

// A comma-separated table text with the given header; each row names the
// cells it fills, the others stay empty. Rows end with LF.
inline std::string tableText(const std::vector<std::string>& header, const std::vector<Row>& rows) {
    std::string text;
    for (std::size_t i = 0; i < header.size(); ++i) {
        text += (i ? "," : "") + header[i];
    }
    text += "\n";
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            // The lookup runs from header to row, so a cell under a name the header lacks is
            // dropped silently. With the header A,B,C and a row that sets only C to 5, the line is
            // ",,5". Values are not quoted, so a comma inside one would start a new cell.
            const auto cell = row.find(header[i]);
            text += (i ? "," : "") + (cell == row.end() ? std::string() : cell->second);
        }
        text += "\n";
    }
    return text;
}

// Every column that "build.csv" is read by.
inline const std::vector<std::string>& buildColumns() {
    static const std::vector<std::string> columns = {
        "ID", "Name", "ResName", "BuildingType", "BuildingWidth", "heightOff", "BuildTimeD", "BuildTimeH",
        "BuildTimeM", "BuildResource", "BuildCost", "TownHallLevel", "MaxStoredGold", "MaxStoredElixir",
        "HousingSpace", "ProducesResource", "ResourceMax", "ResourcePerHour", "Hitpoints", "RegenTime",
        "AttackRange", "AttackSpeed", "Damage", "AirTargets", "GroundTargets", "MinAttackRange", "UnitProduction",
        "Exp", "soldierTower", "soldierNumsTower", "soldierX1", "soldierX2", "soldierX3", "soldierY1", "soldierY2",
        "soldierY3", "frameNums", "aniLoop", "cannonframenums", "cannonmainframe", "res001", "res002", "res003"};
    return columns;
}

inline std::string buildText(const std::vector<Row>& rows) {
    return tableText(buildColumns(), rows);
}

template <class Table>
void loadText(Table& table, const std::string& text) {
    // A second call on the same table is a reload, which the tests use to see which rows survive.
    table.reloadFromMem(text.data(), text.size());
}

}  // namespace table_test
