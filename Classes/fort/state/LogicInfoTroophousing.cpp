// The own and the opponent's troop housings: housing trained soldiers,
// their walk out of the barracks, army space and what may be shown.
#include <algorithm>
#include <cstdint>

#include "fort/building/Building.h"
#include "fort/net/HttpClient.h"
#include "fort/state/ArmyScene.h"
#include "fort/state/ArmySpace.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/TaskMgr.h"
#include "fort/unit/PersonMgr.h"
#include "fort/util/ClampInt.h"

namespace fort {

namespace {

// The beginner tasks that count housed soldiers.
bool tasksCountSoldiers(int taskId) {
    return taskId == 10005 || taskId == 10007 || taskId == 10015;
}

// The space a housing's entries say they take.
std::int64_t usedSpace(const TroophousingInfo& housing) {
    // Each product is widened before it is multiplied, so a large count from a record cannot
    // overflow int.
    std::int64_t used = 0;
    for (const TroophousingSoldierInfo& entry : housing.entries) {
        used += static_cast<std::int64_t>(entry.count) * entry.housingSpace;
    }
    return used;
}

// A known index keeps its housing untouched, so a repeated call neither empties its entries nor
// changes its capacity.
void addHousing(std::map<int, TroophousingInfo>& housings, int index, int capacity) {
    if (housings.count(index) != 0) {
        return;
    }
    TroophousingInfo housing;
    housing.index = index;
    housing.capacity = capacity;
    housings.emplace(index, housing);
}

}  // namespace

void LogicInfo::onAddTroophousing(int index, int capacity) {
    addHousing(m_troophousings, index, capacity);
}

void LogicInfo::onAddOtherTroophousing(int index, int capacity) {
    addHousing(m_otherTroophousings, index, capacity);
}

void LogicInfo::onRefurbishAllTroophousing() {
    HttpClient& client = HttpClient::getSingleton();
    // Leaving here keeps the changed flags as they are, so a later call still finds the housings
    // that need sending.
    if (client.journalState() == HttpClient::kJournalWaiting) {
        return;
    }
    for (auto& [index, housing] : m_troophousings) {
        if (housing.changed) {
            client.updateTroophousingInfo(housing);
        }
    }
}

void LogicInfo::onBarrackFinish() {
    onRefurbishAllTroophousing();
}

// Houses one soldier and, when a barracks with a record is given, starts its walk. False means
// nothing was changed: wrong mode, unknown unit or no space. True means the soldier is housed,
// whether or not a walk is shown.
bool LogicInfo::addSoldier(int soldierId, Building* barracks, int delayMs) {
    if (m_gameMode != kModeWaiting && m_gameMode != kModeHome) {
        return false;
    }
    const SoldierInfo* const row = PersonMgr::getSingleton().getSoldierInfo(soldierId);
    if (!row) {
        return false;
    }
    // Running totals: a housing with room left over lends it to the next.
    std::int64_t capacityTotal = 0;
    std::int64_t usedTotal = 0;
    TroophousingInfo* chosen = nullptr;
    for (auto& [index, housing] : m_troophousings) {
        capacityTotal += housing.capacity;
        usedTotal += usedSpace(housing);
        // With 17 of 20 and 18 of 20 used, a unit of 5 fails at the first housing (22 > 20) but
        // passes at the second (40 <= 40). The second then holds 23, borrowing the 3 free places
        // of the first, so a single housing may exceed its own capacity while the running total
        // does not.
        if (row->HousingSpace + usedTotal <= capacityTotal) {
            chosen = &housing;
            break;
        }
    }
    if (!chosen) {
        return false;
    }
    const auto entry = std::find_if(chosen->entries.begin(), chosen->entries.end(),
                                    [soldierId](const TroophousingSoldierInfo& e) { return e.soldierId == soldierId; });
    // A kind has one entry per housing, so a further soldier raises the count. A new entry takes
    // its space per unit from the table row.
    if (entry != chosen->entries.end()) {
        ++entry->count;
    } else {
        chosen->entries.push_back({soldierId, 1, row->HousingSpace});
    }
    chosen->changed = true;
    if (barracks && barracks->record) {
        // The barracks position is copied now, so a waiting spawn does not depend on the Building
        // still existing when its delay ends.
        const _AddSoldierInfo spawn{soldierId, barracks->record->x, barracks->record->y, chosen->index, delayMs};
        // Just the walk is delayed. The soldier already counts as housed while the spawn waits for
        // onProc_AddSoldier.
        if (delayMs > 0) {
            m_pendingSpawns.push_back(spawn);
        } else {
            spawnTrainedSoldier(spawn);
        }
    }
    if (tasksCountSoldiers(TaskMgr::getSingleton().m_taskId)) {
        TaskMgr::getSingleton().refresh();
    }
    return true;
}

// Without an army scene the spawn is dropped, which loses the walk but not the soldier, since
// addSoldier has housed it before.
void LogicInfo::spawnTrainedSoldier(const _AddSoldierInfo& spawn) {
    if (m_armyScene) {
        m_armyScene->addTrainedSoldier(spawn.soldierId, spawn.x, spawn.y, spawn.housingIndex);
    }
}

// Counts the waiting spawns down by the elapsed milliseconds. A delay of 500 with calls of 200
// goes to 300, 100 and -100, so the soldier appears on the third call.
void LogicInfo::onProc_AddSoldier(int ms) {
    // Spawning never touches the list, but a due entry is taken out first.
    for (std::size_t i = 0; i < m_pendingSpawns.size();) {
        _AddSoldierInfo& spawn = m_pendingSpawns[i];
        spawn.delayMs -= ms;
        if (spawn.delayMs > 0) {
            ++i;
            continue;
        }
        // The copy is needed because erasing invalidates the reference. The index stays put
        // afterwards, as the next entry has moved into this position.
        const _AddSoldierInfo due = spawn;
        m_pendingSpawns.erase(m_pendingSpawns.begin() + static_cast<std::ptrdiff_t>(i));
        spawnTrainedSoldier(due);
    }
}

// Takes one soldier of the kind from the first housing, in index order, that holds one. If none
// does, nothing changes and no total is recomputed.
void LogicInfo::delSoldierFromTroophousing(int soldierId) {
    for (auto& [index, housing] : m_troophousings) {
        const auto entry = std::find_if(housing.entries.begin(), housing.entries.end(),
                                        [soldierId](const TroophousingSoldierInfo& e) {
                                            return e.soldierId == soldierId && e.count > 0;
                                        });
        if (entry == housing.entries.end()) {
            continue;
        }
        // An entry that reaches 0 is removed, so the list keeps no empty kind. The iterator is
        // invalid after the erase and must not be used below.
        if (--entry->count == 0) {
            housing.entries.erase(entry);
        }
        housing.changed = true;
        // The stored totals are recomputed after the removal so that they already leave this
        // soldier out.
        refurbishSoldierNums();
        return;
    }
}

bool LogicInfo::isFullTroophousing(int index) const {
    int used = 0;
    int capacity = 0;
    getTroophousing(index, used, capacity);
    // An unknown index yields 0 used of 0, which would pass the comparison as full; the lookup
    // makes it count as not full.
    return m_troophousings.count(index) != 0 && used >= capacity;
}

void LogicInfo::getTroophousing(int index, int& used, int& capacity) const {
    const auto found = m_troophousings.find(index);
    used = found == m_troophousings.end() ? 0 : clampToInt(usedSpace(found->second));
    capacity = found == m_troophousings.end() ? 0 : found->second.capacity;
}

// Counts space, not heads, and leaves out the barracks queues that refurbishSoldierNums includes.
int LogicInfo::countSoldierNums() const {
    std::int64_t used = 0;
    for (const auto& [index, housing] : m_troophousings) {
        used += usedSpace(housing);
    }
    return clampToInt(used);
}

// Used space covers housed soldiers and those still queued in the barracks, so it can exceed the
// capacity. Both sums run in 64 bits and are clamped just once at the end.
void LogicInfo::refurbishSoldierNums() {
    std::int64_t capacity = 0;
    std::int64_t used = 0;
    for (const auto& [index, housing] : m_troophousings) {
        capacity += housing.capacity;
        used += unitTableSpace(housing.entries);
    }
    for (const auto& [index, queue] : m_barracks) {
        used += unitTableSpace(queue.entries);
    }
    m_housingCapacity = clampToInt(capacity);
    m_housingUsed = clampToInt(used);
}

// An unknown unit is refused for either side; a barracks level equal to the required one is
// enough.
bool LogicInfo::canRecruitSoldier(int unitId, bool opponent) const {
    const SoldierInfo* const row = PersonMgr::getSingleton().getSoldierInfo(unitId);
    const UserInfo& side = opponent ? m_otherInfo : m_myInfo;
    return row && side.barrackLevel >= row->BarrackLevel;
}

// Rebuilds the own army in the scene from the records. The clearing call has to come first, since
// the loop then hands over every housing again.
void LogicInfo::onInitTroophousingSoldier() {
    if (!m_armyScene) {
        return;
    }
    m_armyScene->clearNormalSoldier();
    for (const auto& [index, housing] : m_troophousings) {
        m_armyScene->onUpdateTroophousing(housing, false, false);
    }
    m_armyScene->onHeroUpdate(true);
}

// Unlike the own side, this makes no clearing call before handing over the housings.
void LogicInfo::onInitOtherTroophousingSoldier() {
    if (!m_armyScene) {
        return;
    }
    for (const auto& [index, housing] : m_otherTroophousings) {
        m_armyScene->onUpdateTroophousing(housing, true, false);
    }
    m_armyScene->onHeroUpdate(false);
}

// Redoes the heroes alone, without handing the housings to the scene again.
void LogicInfo::onRefurbishTroophousingHero() {
    if (!m_armyScene) {
        return;
    }
    m_armyScene->clearHero();
    m_armyScene->onHeroUpdate(true);
}

}  // namespace fort
