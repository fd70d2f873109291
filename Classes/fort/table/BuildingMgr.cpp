/*
 * Turns the rows of the building table into records keyed by id, and serves them as lookups, new
 * map objects and sheet loads. After a parse, onLoadEnd passes the rows below the header to
 * readRow, which checks the id and then fills the record together with readMoney, readWeapon and
 * readLooks. Records are only added, so a reload can bring new ids but does not change known ones.
 * The sheet loader is shared by the whole process and belongs to no single table.
 */
#include "fort/table/BuildingMgr.h"

#include <cstdio>
#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "fort/building/BuildingFactory.h"
#include "fort/table/ScopedTable.h"

namespace fort {

namespace {

// Kept in a function-local static, so it is constructed on first use whatever the order of static
// initialisation. It is returned by reference so that setSheetLoader can replace it in place, and
// it is empty until then.
BuildingMgr::SheetLoader& sheetLoader() {
    static BuildingMgr::SheetLoader loader;
    return loader;
}

// "soldierX1", "res001", ... for 1 to 3.
std::string numbered(const char* pattern, int n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

}  // namespace

BuildingMgr& BuildingMgr::getSingleton() {
    if (BuildingMgr* const replaced = ScopedTable<BuildingMgr>::current()) {
        return *replaced;
    }
    static BuildingMgr table;
    // The load sits in a static initialiser, so it runs once however often the singleton is asked
    // for.
    static const bool loaded = (table.load(kFileName), true);
    (void)loaded;
    return table;
}

const BuildingInfo* BuildingMgr::getBuildingInfo(int id) const {
    const auto found = m_infos.find(id);
    return found == m_infos.end() ? nullptr : &found->second;
}

engine::RefPtr<Building> BuildingMgr::newBuilding(int id, BuildingScene* scene) const {
    const BuildingInfo* const info = getBuildingInfo(id);
    if (!info) {
        return nullptr;
    }
    return makeBuilding(scene, *info);
}

void BuildingMgr::loadBuilddingRes(int id) const {
    if (const BuildingInfo* const info = getBuildingInfo(id)) {
        loadSheets(*info);
    }
}

void BuildingMgr::loadSheets(const BuildingInfo& info) {
    // Calling an empty std::function throws, so the work ends here while no loader is installed.
    if (!sheetLoader()) {
        return;
    }
    for (const std::string& sheet : info.res) {
        if (!sheet.empty()) {
            sheetLoader()(sheet);
        }
    }
}

BuildingMgr::SheetLoader BuildingMgr::setSheetLoader(SheetLoader loader) {
    // The caller can keep the returned loader and install it again later; passing an empty one
    // turns sheet loading off.
    return std::exchange(sheetLoader(), std::move(loader));
}

void BuildingMgr::onLoadEnd() {
    checkColumns({"ID", "Name", "ResName", "BuildingType", "BuildingWidth", "heightOff", "BuildTimeD", "BuildTimeH",
                  "BuildTimeM", "BuildResource", "BuildCost", "TownHallLevel", "MaxStoredGold", "MaxStoredElixir",
                  "HousingSpace", "ProducesResource", "ResourceMax", "ResourcePerHour", "Hitpoints", "RegenTime",
                  "AttackRange", "AttackSpeed", "Damage", "AirTargets", "GroundTargets", "MinAttackRange",
                  "UnitProduction", "Exp", "soldierTower", "soldierNumsTower", "soldierX1", "soldierX2", "soldierX3",
                  "soldierY1", "soldierY2", "soldierY3", "frameNums", "aniLoop", "cannonframenums",
                  "cannonmainframe", "res001", "res002", "res003"});
    // Holds the ids of this parse alone. Testing against m_infos instead would log every known row
    // as a repeat on a reload.
    std::set<int> idsOfThisText;
    for (int row = 1; row < getHeight(); ++row) {
        BuildingInfo info;
        if (!readRow(row, &info)) {
            continue;
        }
        if (!idsOfThisText.insert(info.id).second) {
            logRow(row, "repeats a building id; the first row stays");
            continue;
        }
        m_infos.emplace(info.id, std::move(info));  // a reload keeps the rows it had
    }
}

// Only the id can reject a row. A bad width or an unknown price money is logged and replaced, and
// the rest of the row is kept.
bool BuildingMgr::readRow(int row, BuildingInfo* info) const {
    if (!readKeyNumber("ID", row, &info->id, "building id")) {
        return false;
    }
    // Kind and level are both taken from the id by dividing by 100, as in 10103 for kind 101 at
    // level 3, so zero and negative ids are refused.
    if (info->id <= 0) {
        logRow(row, "has no building id; skipped");
        return false;
    }
    info->name = readText("Name", row);
    info->buildingType = readInt("BuildingType", row);
    int width = readInt("BuildingWidth", row);
    // Checked before the doubling below: the limit of 42 becomes 84, the full grid side, and a
    // huge cell value cannot overflow the multiplication.
    if (width < 0 || width > kMaxTableWidth) {
        logRow(row, "has a footprint outside the map; width 0 used");
        width = 0;
    }
    info->buildingWidth = width * 2;
    info->buildTimeD = readInt("BuildTimeD", row);
    info->buildTimeH = readInt("BuildTimeH", row);
    info->buildTimeM = readInt("BuildTimeM", row);
    info->townHallLevel = readInt("TownHallLevel", row);
    info->housingSpace = readInt("HousingSpace", row);
    info->hitpoints = readInt("Hitpoints", row);
    info->regenTime = readInt("RegenTime", row);
    info->unitProduction = readInt("UnitProduction", row);
    info->exp = readInt("Exp", row);
    readMoney(row, info);
    readWeapon(row, info);
    readLooks(row, info);
    return true;
}

void BuildingMgr::readMoney(int row, BuildingInfo* info) const {
    const std::string price = readText("BuildResource", row);
    info->buildResource = priceMoneyCode(price);
    // priceMoneyCode gives gold for unknown text too, so the names are tested again to tell a
    // written "Gold" from the fallback. An empty cell means gold without a log entry. A money name
    // added to priceMoneyCode has to be added here as well, or its rows are logged as unknown.
    if (!price.empty() && price != "Gold" && price != "Elixir" && price != "Diamonds") {
        logRow(row, "names no known price money; gold used");
    }
    info->buildCost = readInt("BuildCost", row);
    info->maxStoredGold = readInt("MaxStoredGold", row);
    info->maxStoredElixir = readInt("MaxStoredElixir", row);
    // Must come after the two capacity reads above, because "ResourceMax" overwrites one of them.
    // A row that produces "Gold" with a "ResourceMax" of 500 ends with maxStoredGold 500 whatever
    // its "MaxStoredGold" says, while maxStoredElixir keeps its own column.
    info->producesResource = producedMoneyCode(readText("ProducesResource", row));
    // A producer's capacity is what it holds before it must be collected.
    if (info->producesResource == MoneyCode::Oil) {
        info->maxStoredElixir = readInt("ResourceMax", row);
    } else if (info->producesResource == MoneyCode::Gold) {
        info->maxStoredGold = readInt("ResourceMax", row);
    }
    info->resourcePerHour = readInt("ResourcePerHour", row);
}

void BuildingMgr::readWeapon(int row, BuildingInfo* info) const {
    info->attackRange = readInt("AttackRange", row);
    info->attackSpeed = readInt("AttackSpeed", row);
    info->damage = readInt("Damage", row);
    info->airTargets = readInt("AirTargets", row);
    info->groundTargets = readInt("GroundTargets", row);
    info->minAttackRange = readInt("MinAttackRange", row);
    info->soldierTower = readInt("soldierTower", row);
    info->soldierNumsTower = readInt("soldierNumsTower", row);
    // Columns count from 1 and the arrays from 0, so "soldierX1" lands in soldierX[0]. The
    // temporary string lives until the end of the statement, which keeps its c_str() valid during
    // the read.
    for (int n = 1; n <= 3; ++n) {
        info->soldierX[n - 1] = readInt(numbered("soldierX%d", n).c_str(), row);
        info->soldierY[n - 1] = readInt(numbered("soldierY%d", n).c_str(), row);
    }
}

void BuildingMgr::readLooks(int row, BuildingInfo* info) const {
    info->resName = readText("ResName", row);
    info->heightOff = readInt("heightOff", row);
    info->frameNums = readInt("frameNums", row);
    // Any number other than 0 sets the flag, negative ones included.
    info->aniLoop = readInt("aniLoop", row) != 0;
    info->cannonFrameNums = readInt("cannonframenums", row);
    info->cannonMainFrame = readInt("cannonmainframe", row);
    // The pattern pads to three digits, so 1 gives "res001". An empty name keeps its place in the
    // array.
    for (int n = 1; n <= 3; ++n) {
        info->res[n - 1] = readText(numbered("res%03d", n).c_str(), row);
    }
}

}  // namespace fort
