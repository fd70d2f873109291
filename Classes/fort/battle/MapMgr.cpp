/*
 * Loads the campaign stages on first use and answers lookups by id. onLoadEnd turns the table's
 * rows into map entries; the layouts are separate files, read anew on each loadStage call.
 */
#include "fort/battle/MapMgr.h"

#include <cstdio>

#include "engine/platform/FileUtils.h"
#include "fort/table/ScopedTable.h"

namespace fort {

MapMgr& MapMgr::getSingleton() {
    // Asked on every call, so a replacement takes over even after the real table has been loaded.
    if (MapMgr* const replaced = ScopedTable<MapMgr>::current()) {
        return *replaced;
    }
    static MapMgr table;
    static const bool loaded = (table.load(kFileName), true);
    (void)loaded;
    return table;
}

MapMgr::~MapMgr() {
    release();
}

const MapUIInfo* MapMgr::getNode(int id) const {
    // std::map does not move its entries, so the pointer stays valid until release clears the
    // stages.
    const auto found = m_stages.find(id);
    return found == m_stages.end() ? nullptr : &found->second;
}

MapUIInfo* MapMgr::getNode(int id) {
    const auto found = m_stages.find(id);
    return found == m_stages.end() ? nullptr : &found->second;
}

std::string MapMgr::stageFileName(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%03d.json", id);
    return name;
}

std::string MapMgr::loadStage(int id) {
    const auto data = engine::FileUtils::instance().getFileData(stageFileName(id), "r");
    return data ? std::string(data->begin(), data->end()) : std::string();
}

void MapMgr::release() {
    m_stages.clear();
    CheckedTable::release();
}

void MapMgr::onLoadEnd() {
    checkColumns({"x", "y", "name", "gold", "oil", "heroid"});
    for (int row = 1; row < getHeight(); ++row) {
        int id = 0;
        // A row without a readable id is left out and the rest still load.
        if (!readKeyNumber("id", row, &id)) {
            continue;
        }
        MapUIInfo stage;
        stage.id = id;
        stage.x = readInt("x", row);
        stage.y = readInt("y", row);
        stage.name = readText("name", row);
        stage.gold = readInt("gold", row);
        stage.oil = readInt("oil", row);
        stage.heroid = readInt("heroid", row);
        // emplace leaves an existing entry untouched and reports false.
        if (!m_stages.emplace(id, stage).second) {
            logRow(row, "repeats stage %d; the first row stays", id);
        }
    }
}

}  // namespace fort
