/*
 * Reads the stage table into a map by row id and tracks the stage being played. onLoadEnd fills
 * the map, startStage copies one row into the running row, onDropSoldierEnd empties that copy and
 * isEnd reads it. As the map's row keeps its soldier numbers, the same stage can be started again.
 */
#include "fort/battle/DefenceStageMgr.h"

#include <algorithm>
#include <string>

#include "fort/table/ScopedTable.h"

namespace fort {

namespace {

std::string column(const char* prefix, int slot) {
    return prefix + std::to_string(slot);
}

}  // namespace

DefenceStageMgr& DefenceStageMgr::getSingleton() {
    // Asked before the statics below, so a table in scope answers without the file being loaded.
    if (DefenceStageMgr* const replaced = ScopedTable<DefenceStageMgr>::current()) {
        return *replaced;
    }
    static DefenceStageMgr table;
    // The comma expression makes the load part of a static's initialisation, so it runs once,
    // whatever load returns.
    static const bool loaded = (table.load(kFileName), true);
    (void)loaded;
    return table;
}

const DefenceStageInfo* DefenceStageMgr::getNode(int id) const {
    const auto found = m_stages.find(id);
    return found == m_stages.end() ? nullptr : &found->second;
}

DefenceStageInfo* DefenceStageMgr::getNode(int id) {
    const auto found = m_stages.find(id);
    return found == m_stages.end() ? nullptr : &found->second;
}

void DefenceStageMgr::startStage(int stageId) {
    // Stage 1003 looks up row 3; an unknown id keeps the previous running row, spent or not.
    if (const DefenceStageInfo* const row = getNode(stageId - kStageIdBase)) {
        m_running = *row;
    }
}

bool DefenceStageMgr::isEnd() const {
    // Also true before the first startStage, because a fresh running row holds only zeros.
    return std::none_of(m_running.soldierNums.begin(), m_running.soldierNums.end(),
                        [](int count) { return count > 0; });
}

void DefenceStageMgr::onDropSoldierEnd() {
    m_running.soldierNums.fill(0);
}

void DefenceStageMgr::onLoadEnd() {
    for (int slot = 0; slot < DefenceStageInfo::kSoldierSlots; ++slot) {
        // The column names are temporaries that live until this statement ends, so the pointers
        // are valid just for the call.
        checkColumns({column("sid", slot).c_str(), column("snums", slot).c_str()});
    }
    for (int slot = 0; slot < DefenceStageInfo::kHeroSlots; ++slot) {
        checkColumns({column("hid", slot).c_str(), column("hlevel", slot).c_str()});
    }
    for (int row = 1; row < getHeight(); ++row) {
        DefenceStageInfo stage;
        if (!readKeyNumber("id", row, &stage.id)) {
            continue;
        }
        for (int slot = 0; slot < DefenceStageInfo::kSoldierSlots; ++slot) {
            stage.soldierIds[slot] = readInt(column("sid", slot).c_str(), row);
            stage.soldierNums[slot] = readInt(column("snums", slot).c_str(), row);
        }
        for (int slot = 0; slot < DefenceStageInfo::kHeroSlots; ++slot) {
            stage.heroIds[slot] = readInt(column("hid", slot).c_str(), row);
            stage.heroLevels[slot] = readInt(column("hlevel", slot).c_str(), row);
        }
        // emplace leaves an existing entry untouched, and its false result is what reports the
        // repeated id.
        if (!m_stages.emplace(stage.id, stage).second) {
            logRow(row, "repeats defence stage %d; the first row stays", stage.id);
        }
    }
}

}  // namespace fort
