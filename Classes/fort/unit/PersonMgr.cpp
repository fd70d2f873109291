#include "fort/unit/PersonMgr.h"

#include <string>

#include "engine/base/Log.h"
#include "fort/table/ScopedTable.h"

namespace fort {

PersonMgr& PersonMgr::getSingleton() {
    if (PersonMgr* const replaced = ScopedTable<PersonMgr>::current()) {
        return *replaced;
    }
    static PersonMgr table;
    static const bool loaded = (table.load(kFileName), true);
    (void)loaded;
    return table;
}

const SoldierInfo* PersonMgr::getSoldierInfo(int unitId) const {
    const auto found = m_units.find(unitId);
    return found == m_units.end() ? nullptr : &found->second;
}

int PersonMgr::getFullHP(int unitId) const {
    const SoldierInfo* const row = getSoldierInfo(unitId);
    return row ? row->Hitpoints : 0;
}

void PersonMgr::onLoadEnd() {
    if (getHeight() > 0 && !get("ID", 0)) {
        engine::logError("%s: no ID column, nothing loaded", kFileName);
        return;
    }
    for (int r = 1; r < getHeight(); ++r) {
        const char* const id = get("ID", r);
        if (!id || !*id) {
            engine::logWarning("%s: row %d has no ID, skipped", kFileName, r);
            continue;
        }
        SoldierInfo row;
        row.ID = getInt("ID", r);
        row.Name = getString("Name", r);
        row.ResID = getString("ResID", r);
        for (int i = 0; i < 8; ++i) {
            row.frames[i] = getInt("frames" + std::to_string(i), r);
            row.framesTime[i] = getInt("frames" + std::to_string(i) + "Time", r);
        }
        row.dir = getInt("dir", r);
        row.shootTime = getInt("shootTime", r);
        row.HousingSpace = getInt("HousingSpace", r);
        row.BarrackLevel = getInt("BarrackLevel", r);
        row.LaboratoryLevel = getInt("LaboratoryLevel", r);
        row.Speed = getInt("Speed", r);
        row.Hitpoints = getInt("Hitpoints", r);
        row.TrainingTime = getInt("TrainingTime", r);
        row.TrainingResource = getString("TrainingResource", r) == "Elixir" ? 2 : 0;
        row.TrainingCost = getInt("TrainingCost", r);
        row.UpgradeTimeH = getInt("UpgradeTimeH", r);
        row.UpgradeResource = getInt("UpgradeResource", r);
        row.UpgradeCost = getInt("UpgradeCost", r);
        row.AttackRange = getInt("AttackRange", r);
        row.AttackSpeed = getInt("AttackSpeed", r);
        row.Damage = getInt("Damage", r);
        row.PreferedTargetDamageMod = getInt("PreferedTargetDamageMod", r);
        row.DamageRadius = getInt("DamageRadius", r);
        row.PreferedTargetBuilding = getInt("PreferedTargetBuilding", r);
        row.IsFlying = getInt("IsFlying", r);
        row.AirTargets = getInt("AirTargets", r);
        row.GroundTargets = getInt("GroundTargets", r);
        row.res[0] = getString("res001", r);
        row.res[1] = getString("res002", r);
        row.res[2] = getString("res003", r);
        row.needexp = getInt("needexp", r);
        m_units.emplace(row.ID, row);
    }
}

}  // namespace fort
