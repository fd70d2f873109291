// The laboratory: researching soldier levels, its frame advance, finishing
// for gems, and the player's unit levels that follow from it.
#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "fort/building/Building.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/ArmyScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/MoneyRules.h"
#include "fort/unit/PersonMgr.h"
#include "fort/unit/UnitIds.h"
#include "fort/util/ClampInt.h"

namespace fort {

namespace {

// The countdown over the barracks or laboratory; nothing without its object
// (catching up after the login).
void showCountdown(Building* building, int total, int remain, bool halted) {
    if (building) {
        building->setTime(total, remain, halted);
    }
}

constexpr int kSecondsPerHour = 3600;
// Unit ids keep the level in two digits.
constexpr int kTopLevel = 99;

int researchSeconds(const SoldierInfo& row) {
    // Multiplied in 64 bits and then clamped, so a very long time in the table cannot wrap around;
    // 2 hours give 7200 seconds.
    return clampToInt(static_cast<std::int64_t>(row.UpgradeTimeH) * kSecondsPerHour);
}

// The record's entry of that unit's kind, or -1.
int entryOfKind(const SoldierUpgradeInfo& lab, int unitId) {
    for (int i = 0; i < lab.count; ++i) {
        if (unit_id::typeOf(lab.ids[static_cast<std::size_t>(i)]) == unit_id::typeOf(unitId)) {
            return i;
        }
    }
    return -1;
}

// Whether addSoldierUpgradeInfo would enter a research of that id.
bool labTakes(const SoldierUpgradeInfo& lab, int unitId) {
    // A kind without an entry is taken at whatever level is asked, as long as a slot is free. A
    // known kind must be idle and asked for exactly one level more: an entry of 1003 takes 1004,
    // but neither 1003 nor 1005.
    const int i = entryOfKind(lab, unitId);
    if (i < 0) {
        return lab.count < SoldierUpgradeInfo::kMaxEntries;
    }
    const auto at = static_cast<std::size_t>(i);
    return unit_id::levelOf(lab.ids[at]) + 1 == unit_id::levelOf(unitId) && lab.times[at] <= 0;
}

}  // namespace

void LogicInfo::postLab() {
    HttpClient::getSingleton().updateUpgradeSoldier(m_lab);
}

// Returns 1 when the research has started, 0 when it is refused, and -4 when oil is short. Only in
// the last case is missing written, with the amount lacking.
int LogicInfo::addUpgradeSoldier(int targetId, int& missing) {
    const SoldierInfo* const row = PersonMgr::getSingleton().getSoldierInfo(targetId);
    if (!row) {
        return 0;
    }
    // Paying for a research the record would not enter would lose the grain.
    if (!labTakes(m_lab, targetId)) {
        engine::logWarning("laboratory: research of %d refused, it is not the next level of an idle kind", targetId);
        return 0;
    }
    const int price = row->UpgradeCost;
    if (m_myInfo.oil < price) {
        missing = price - m_myInfo.oil;
        return -4;
    }
    // All checks lie above this line, so the oil is taken only for a research that will be
    // entered.
    chgOil(-price);
    HttpClient::getSingleton().subMoney(0, 0, price);
    addSoldierUpgradeInfo(targetId, researchSeconds(*row));
    m_lab.changed = true;
    postLab();
    refurbishBaseInfo();
    return 1;
}

// Repeats the conditions of labTakes by itself, since it does not report a refusal: a wrong level,
// a running kind or a full record leaves everything as it was.
void LogicInfo::addSoldierUpgradeInfo(int targetId, int seconds) {
    const int i = entryOfKind(m_lab, targetId);
    if (i >= 0) {
        const auto at = static_cast<std::size_t>(i);
        if (unit_id::levelOf(m_lab.ids[at]) + 1 == unit_id::levelOf(targetId) && m_lab.times[at] <= 0) {
            m_lab.ids[at] = targetId;
            m_lab.times[at] = seconds;
        }
        return;
    }
    if (m_lab.count < SoldierUpgradeInfo::kMaxEntries) {
        const auto at = static_cast<std::size_t>(m_lab.count);
        m_lab.ids[at] = targetId;
        m_lab.times[at] = seconds;
        ++m_lab.count;
    }
}

int LogicInfo::getCurUpgradeSoldier() const {
    // With several researches running, the first in record order is the one returned.
    for (int i = 0; i < m_lab.count; ++i) {
        if (m_lab.times[static_cast<std::size_t>(i)] > 0) {
            return m_lab.ids[static_cast<std::size_t>(i)];
        }
    }
    return -1;
}

bool LogicInfo::isEmptyLabMS() const {
    return countSoldierUpgradeNums() == 0;
}

// The answer does not depend on the building passed in: one running research is enough to block
// the upgrade.
bool LogicInfo::canUpgradeLaboratry(const Building&) const {
    return getCurUpgradeSoldier() == -1;
}

int LogicInfo::countSoldierUpgradeNums() const {
    int running = 0;
    for (int i = 0; i < m_lab.count; ++i) {
        // The comparison adds 1 for a running entry and 0 for an idle one.
        running += m_lab.times[static_cast<std::size_t>(i)] > 0;
    }
    return running;
}

void LogicInfo::onRefurbishLabMS(int ms, Building* laboratory) {
    if (m_gameMode != kModeHome) {
        return;
    }
    if (m_lab.count <= 0) {
        showCountdown(laboratory, 0, 0, false);
        return;
    }
    // Milliseconds gather here between calls, and a negative step counts as none. The part below a
    // whole second stays for the next call: 1300 gathered give 1 second and leave 300.
    m_lab.remainMs = clampToInt(static_cast<std::int64_t>(m_lab.remainMs) + std::max(ms, 0));
    if (m_lab.remainMs <= 1000) {
        return;
    }
    int secs = m_lab.remainMs / 1000;
    m_lab.remainMs %= 1000;
    // Seconds left over by a research that completes go on to the next
    // running one (the server may leave more than one running).
    for (int i = 0; i < m_lab.count && secs > 0; ++i) {
        // A reference, so the changes below go straight into the record. With 5 and 10 seconds
        // left and 8 to spend, the first entry ends and the second goes down to 7.
        int& left = m_lab.times[static_cast<std::size_t>(i)];
        if (left <= 0) {
            continue;
        }
        if (left > secs) {
            left -= secs;
            const SoldierInfo* const row = PersonMgr::getSingleton().getSoldierInfo(m_lab.ids[static_cast<std::size_t>(i)]);
            // The full length comes from the unit table; without a row, the remaining time stands
            // in for it.
            showCountdown(laboratory, row ? researchSeconds(*row) : left, left, false);
            return;
        }
        secs -= left;
        // Must be zero before onMyRefurbishSoldierLevel runs, because that method tells a finished
        // research by its time.
        left = 0;
        NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
        showCountdown(laboratory, 0, 0, false);
        onMyRefurbishSoldierLevel();
    }
}

// With an army scene the time goes through the scene; otherwise the record is advanced directly,
// with no laboratory object to show a countdown on.
void LogicInfo::advanceLab(int ms) {
    if (m_armyScene) {
        m_armyScene->onFastUpgradeSoldier(ms);
    } else {
        onRefurbishLabMS(ms, nullptr);
    }
}

// Returns 0 when the gems sufficed, otherwise the number lacking: a price of 50 with 30 in hand
// returns 20 and changes nothing. The price is worked out once for the sum of all running
// researches, not for each.
int LogicInfo::fastSoldierUpgrade() {
    std::int64_t total = 0;
    for (int i = 0; i < m_lab.count; ++i) {
        total += std::max(m_lab.times[static_cast<std::size_t>(i)], 0);
    }
    const int gems = gemsForSeconds(clampToInt(total));
    if (gems > m_myInfo.gem) {
        return gems - m_myInfo.gem;
    }
    if (gems > 0) {
        chgGem(-gems);
        HttpClient::getSingleton().subMoney(gems, 0, 0);
    }
    advanceLab(clampToInt(total * 1000));
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
    return 0;
}

void LogicInfo::onMyRefurbishSoldierLevel() {
    for (int i = 0; i < m_lab.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int id = m_lab.ids[at];
        if (m_lab.times[at] > 0) {
            chgMySoldierLevel(id % 10 == 1 ? id : id - 1);
        } else {
            chgMySoldierLevel(id);
            // Posting is held back with true, so that several idle entries lead to the single post
            // after the loop.
            onSoldierUpgrade(id, true);
        }
    }
    if (m_lab.changed) {
        postLab();
    }
    onRefurbishAllTroophousing();
}

// Raises soldiers already housed or queued to the new level by replacing their ids, and marks just
// those housings and queues that held the kind. Callers that pass noPost must send the laboratory
// record themselves.
void LogicInfo::onSoldierUpgrade(int unitId, bool noPost) {
    m_lab.changed = true;
    if (m_armyScene) {
        m_armyScene->onSoldierUpgrade(unitId);
    }
    for (auto& [index, housing] : m_troophousings) {
        for (TroophousingSoldierInfo& entry : housing.entries) {
            if (unit_id::typeOf(entry.soldierId) == unit_id::typeOf(unitId)) {
                entry.soldierId = unitId;
                housing.changed = true;
            }
        }
    }
    for (auto& [index, queue] : m_barracks) {
        for (BarrackSoldierInfo& entry : queue.entries) {
            if (unit_id::typeOf(entry.soldierId) == unit_id::typeOf(unitId)) {
                entry.soldierId = unitId;
                queue.changed = true;
            }
        }
    }
    if (!noPost) {
        postLab();
    }
}

void LogicInfo::chgMySoldierLevel(int unitId) {
    // A slot holding 0 is free. The kind's own slot is replaced first, then a free one is used;
    // when neither exists the level is not stored.
    std::array<int, 10>& slots = m_myInfo.soldierLevels;
    auto slot = std::find_if(slots.begin(), slots.end(), [unitId](int id) {
        return id != 0 && unit_id::typeOf(id) == unit_id::typeOf(unitId);
    });
    if (slot == slots.end()) {
        slot = std::find(slots.begin(), slots.end(), 0);
    }
    if (slot != slots.end()) {
        *slot = unitId;
    }
}

int LogicInfo::getMySoldierLevel(int unitId) const {
    for (const int id : m_myInfo.soldierLevels) {
        if (id != 0 && unit_id::typeOf(id) == unit_id::typeOf(unitId)) {
            return id;
        }
    }
    // A kind without a slot counts as level 1, so kind 10 gives 1001.
    return unit_id::typeOf(unitId) * 100 + 1;
}

int LogicInfo::getSoldierlevel(int kindIndex) const {
    // The id built here has level 0 and serves only to name the kind; index 0 is the first soldier
    // type.
    return unit_id::levelOf(getMySoldierLevel((unit_id::kFirstSoldierType + kindIndex) * 100));
}

int LogicInfo::getSoldierMaxLevel(int kindIndex) const {
    const PersonMgr& units = PersonMgr::getSingleton();
    const int kind = unit_id::kFirstSoldierType + kindIndex;
    int levels = 0;
    // Counts upwards from level 1 and stops at the first level without a row, so a gap hides the
    // levels above it. The limit keeps the id from running into the next kind's numbers.
    while (levels < kTopLevel && units.getSoldierInfo(kind * 100 + levels + 1)) {
        ++levels;
    }
    return levels;
}

}  // namespace fort
