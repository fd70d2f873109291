/*
 * Turns the rows of a unit table into a map keyed by unit id and serves everything else from that
 * map. Loading ends in onLoadEnd, which checks the columns and copies each accepted row into a
 * SoldierInfo; lookups, hit points and unit creation then read the map through getSoldierInfo. The
 * preloaders walk the deploy bar or the battle log, pass unit ids to loadHeroSheets and let the
 * shared SceneResMgr load what the rows name. The table must therefore be loaded before lookups
 * can find anything.
 */
#include "fort/unit/PersonMgr.h"

#include "fort/battle/FightCodes.h"
#include "fort/battle/FightLog.h"
#include "fort/scene/SceneResMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/ScopedTable.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonRules.h"
#include "fort/unit/UnitIds.h"

namespace fort {

namespace {

constexpr int kActions = 8;
constexpr int kSheets = 3;

constexpr const char* kTexts[] = {"Name", "ResID", "TrainingResource"};
constexpr const char* kSheetColumns[kSheets] = {"res001", "res002", "res003"};
constexpr const char* kFrames[kActions] = {"frames0", "frames1", "frames2", "frames3",
                                           "frames4", "frames5", "frames6", "frames7"};
constexpr const char* kFrameTimes[kActions] = {"frames0Time", "frames1Time", "frames2Time", "frames3Time",
                                               "frames4Time", "frames5Time", "frames6Time", "frames7Time"};

// Pairs a column name with the field it fills, so one list drives both the column check and the
// reading in onLoadEnd.
struct NumberColumn {
    const char* name;
    int SoldierInfo::*field;
};

// The names must match the table's headings letter for letter, including spellings such as
// "PreferedTargetDamageMod". A further plain integer column needs just a line here and its field.
const NumberColumn kNumbers[] = {
    {"dir", &SoldierInfo::dir},
    {"shootTime", &SoldierInfo::shootTime},
    {"HousingSpace", &SoldierInfo::HousingSpace},
    {"BarrackLevel", &SoldierInfo::BarrackLevel},
    {"LaboratoryLevel", &SoldierInfo::LaboratoryLevel},
    {"Speed", &SoldierInfo::Speed},
    {"Hitpoints", &SoldierInfo::Hitpoints},
    {"TrainingTime", &SoldierInfo::TrainingTime},
    {"TrainingCost", &SoldierInfo::TrainingCost},
    {"UpgradeTimeH", &SoldierInfo::UpgradeTimeH},
    {"UpgradeResource", &SoldierInfo::UpgradeResource},
    {"UpgradeCost", &SoldierInfo::UpgradeCost},
    {"AttackRange", &SoldierInfo::AttackRange},
    {"AttackSpeed", &SoldierInfo::AttackSpeed},
    {"Damage", &SoldierInfo::Damage},
    {"PreferedTargetDamageMod", &SoldierInfo::PreferedTargetDamageMod},
    {"DamageRadius", &SoldierInfo::DamageRadius},
    {"PreferedTargetBuilding", &SoldierInfo::PreferedTargetBuilding},
    {"IsFlying", &SoldierInfo::IsFlying},
    {"AirTargets", &SoldierInfo::AirTargets},
    {"GroundTargets", &SoldierInfo::GroundTargets},
    {"needexp", &SoldierInfo::needexp},
};

}  // namespace

PersonMgr& PersonMgr::getSingleton() {
    // Asked on every call, so a replacement takes effect at once, and the real table is not even
    // built while one is in place from the start.
    if (PersonMgr* const replaced = ScopedTable<PersonMgr>::current()) {
        return *replaced;
    }
    static PersonMgr table;
    // The static initialiser makes the load run once; the comma drops its result, so later calls
    // do not try again.
    static const bool loaded = (table.load(kFileName), true);
    (void)loaded;
    return table;
}

const SoldierInfo* PersonMgr::getSoldierInfo(int unitId) const {
    const auto found = m_units.find(unitId);
    return found == m_units.end() ? nullptr : &found->second;
}

// A result of 0 can mean an unknown id as well as a row whose value is 0.
int PersonMgr::getFullHP(int unitId) const {
    const SoldierInfo* const row = getSoldierInfo(unitId);
    return row ? row->Hitpoints : 0;
}

engine::RefPtr<Person> PersonMgr::newPerson(int unitId, PlayerScene* scene, int side) const {
    const SoldierInfo* const row = getSoldierInfo(unitId);
    if (!row) {
        return nullptr;
    }
    // The handle takes over the creator's reference.
    Person* const unit = new Person(scene, *row, side);
    // The handle must take its reference before release drops the first one: the count goes 1, 2,
    // 1. In reverse order it would reach 0 and the unit would be deleted.
    engine::RefPtr<Person> held(unit);
    unit->Ref::release();
    unit->onLoadRes();
    return held;
}

void PersonMgr::loadHeroSheets(int unitId) const {
    // Ids that are not heroes and heroes without a row end up as the same null, so callers can
    // pass any id unfiltered.
    const SoldierInfo* const row = unit_id::isHero(unitId) ? getSoldierInfo(unitId) : nullptr;
    if (!row) {
        return;
    }
    for (const std::string& sheet : row->res) {
        if (!sheet.empty()) {
            SceneResMgr::getSingleton().loadRes(sheet);
        }
    }
}

void PersonMgr::loadHeroRes() const {
    for (const FightSoldierInfo& entry : LogicInfo::getSingleton().m_fightSoldiers) {
        loadHeroSheets(entry.id);
    }
}

void PersonMgr::loadHeroRes_Replay() const {
    const FightLog& log = LogicInfo::getSingleton().m_fightLog;
    // Records below buildingCount are passed over, so their codes are never taken for unit ids.
    for (int i = log.buildingCount(); i < log.recordCount(); ++i) {
        const int code = log.record(i).code;
        if (code >= FightCode::kDeployFirst && code <= FightCode::kDeployLast) {  // a deploy: the code is the unit id
            loadHeroSheets(code);
        }
    }
}

void PersonMgr::onLoadEnd() {
    if (!requireColumns({"ID"})) {
        return;
    }
    // Unlike "ID", these columns do not stop the load when the check finds one missing.
    checkColumns(kTexts);
    checkColumns(kSheetColumns);
    checkColumns(kFrames);
    checkColumns(kFrameTimes);
    for (const NumberColumn& column : kNumbers) {
        checkColumns({column.name});
    }
    for (int r = 1; r < getHeight(); ++r) {
        if (!readKey("ID", r)) {
            continue;
        }
        SoldierInfo row;
        row.ID = readInt("ID", r);
        row.Name = readText("Name", r);
        row.ResID = readText("ResID", r);
        for (int i = 0; i < kActions; ++i) {
            row.frames[i] = readInt(kFrames[i], r);
            row.framesTime[i] = readInt(kFrameTimes[i], r);
        }
        for (const NumberColumn& column : kNumbers) {
            row.*column.field = readInt(column.name, r);
        }
        // Only the exact text "Elixir" gives 2; any other text, an empty one included, gives 0.
        row.TrainingResource = readText("TrainingResource", r) == "Elixir" ? 2 : 0;
        for (int i = 0; i < kSheets; ++i) {
            row.res[i] = readText(kSheetColumns[i], r);
        }
        // emplace leaves an existing id untouched, so pointers already handed out by
        // getSoldierInfo keep their contents. Assigning through the key would overwrite the row
        // beneath them.
        m_units.emplace(row.ID, row);
    }
}

}  // namespace fort
