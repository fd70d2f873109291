/*
 * Loads the activity rows, keeps the current stage of each line in a grid, and decides which board
 * lines have a stage ready to claim. A condition key is looked up in a table of small reader
 * functions, each asking the current ProgressHost, so a condition is evaluated afresh every time
 * and nothing is cached. Loading sizes the grid; init must run after it, because getAwardNums
 * walks only the lines init counted.
 */
#include "fort/task/ActivityMgr.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/base/Log.h"
#include "fort/table/BuildingIds.h"
#include "fort/task/BaseBuilding.h"
#include "fort/task/ProgressHost.h"

namespace fort {

namespace {

constexpr int kBoardGroup = 1;

using Reader = std::function<int(const ProgressHost&)>;

// The reader captures just the kind; the host arrives with each call, so the table built once
// keeps working when the current host changes.
Reader completeLevel(int kind) {
    return [kind](const ProgressHost& s) { return census::highestCompleteLevel(s.ownBuildings(), kind); };
}

Reader workingCount(int kind) {
    return [kind](const ProgressHost& s) { return census::countWorking(s.ownBuildings(), kind); };
}

// Built on the first lookup and shared by all later ones. A key not listed here reads as 0 in
// getTypeVal.
const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> table = [] {
        std::map<std::string, Reader> keys = {
            {"playerlevel", [](const ProgressHost& s) { return s.playerLevel(); }},
            {"baselevel", completeLevel(building_id::kTownHall)},
            {"herolevel", [](const ProgressHost& s) { return s.heroMaxLevel(); }},
            {"skilllevel", [](const ProgressHost& s) { return s.skillMaxLevel(); }},
            {"barracklevel", completeLevel(building_id::kBarracks)},
            {"troophousinglevel", completeLevel(building_id::kTroopHousing)},
            {"troophousingnums", workingCount(building_id::kTroopHousing)},
            {"goldminenums", workingCount(building_id::kGoldMine)},
            {"elixirpumpnums", workingCount(building_id::kGrainField)},
            {"goldminelevel", completeLevel(building_id::kGoldMine)},
            {"elixirpumplevel", completeLevel(building_id::kGrainField)},
            {"defensewin", [](const ProgressHost& s) { return s.defenceWins(); }},
        };
        // Adds wall1nums to wall9nums. The wall3nums key counts walls working at level 3 and walls
        // above level 3 in any state, so upgrading a wall further does not lower the count.
        for (int level = 1; level <= 9; ++level) {
            const int id = building_id::kWall * 100 + level;
            keys.emplace("wall" + std::to_string(level) + "nums", [id](const ProgressHost& s) {
                return census::countWorkingOrHigher(s.ownBuildings(), id);
            });
        }
        return keys;
    }();
    return table;
}

}  // namespace

ActivityMgr& ActivityMgr::getSingleton() {
    static ActivityMgr* const activities = [] {
        static ActivityMgr table;
        table.load(kFileName);
        return &table;
    }();
    return *activities;
}

ActivityMgr::~ActivityMgr() {
    release();
}

void ActivityMgr::onLoadEnd() {
    checkColumns({"id", "type0", "type1", "name0", "name1", "valtype0", "valtype1", "val0", "val1", "gold", "oil",
                  "gems", "hun", "exp"});
    for (int row = 1; row < getHeight(); ++row) {
        if (!readKey("id", row)) {
            continue;
        }
        ActivityInfo info;
        info.id = readInt("id", row);
        info.type0 = readInt("type0", row);
        info.type1 = readInt("type1", row);
        // Must come before the row is stored: the maxima below are taken from the stored rows and
        // size the grid, so one wild number would otherwise allocate a huge one. Group 0 passes,
        // although it gets no grid entry.
        if (info.type0 < 0 || info.type0 > kMaxType0 || info.type1 < 0 || info.type1 > kMaxType1) {
            logRow(row, "names group %d line %d, outside the table; skipped", info.type0, info.type1);
            continue;
        }
        info.name0 = readText("name0", row);
        info.name1 = readText("name1", row);
        info.valtype0 = readText("valtype0", row);
        info.valtype1 = readText("valtype1", row);
        info.val0 = readInt("val0", row);
        info.val1 = readInt("val1", row);
        info.gold = readInt("gold", row);
        info.oil = readInt("oil", row);
        info.gems = readInt("gems", row);
        info.hun = readInt("hun", row);
        info.exp = readInt("exp", row);
        m_rows.emplace(info.id, info);
    }
    // Recomputed over all stored rows, not just those of this load, so rows kept from an earlier
    // load still count.
    m_maxType0 = 0;
    m_maxType1 = 0;
    for (const auto& entry : m_rows) {
        m_maxType0 = std::max(m_maxType0, entry.second.type0);
        m_maxType1 = std::max(m_maxType1, entry.second.type1);
    }
    // A reload grows the grid; the stages already known stay.
    m_stages.resize(static_cast<std::size_t>(m_maxType0));
    // New entries start at stage 1, the first stage. The max keeps a line from being cut shorter
    // than it already is.
    for (std::vector<int>& line : m_stages) {
        line.resize(std::max(line.size(), static_cast<std::size_t>(m_maxType1)), 1);
    }
}

void ActivityMgr::init() {
    m_stageCounts.clear();
    for (int type1 = 1;; ++type1) {
        const std::size_t count = lineOf(kBoardGroup, type1).size();
        if (count == 0) {
            break;
        }
        m_stageCounts.push_back(static_cast<int>(count));
    }
}

std::vector<ActivityInfo> ActivityMgr::lineOf(int type0, int type1) const {
    std::vector<ActivityInfo> stages;
    getActivityInfo(type0, type1, stages);
    return stages;
}

void ActivityMgr::getActivityInfo(int type0, int type1, std::vector<ActivityInfo>& out) const {
    // The map iterates in ascending id, which gives the stages their order without a sort.
    // Existing contents of the output vector are kept.
    for (const auto& entry : m_rows) {
        if (entry.second.type0 == type0 && entry.second.type1 == type1) {
            out.push_back(entry.second);
        }
    }
}

const ActivityInfo* ActivityMgr::getNode(int id) const {
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : &found->second;
}

int ActivityMgr::getTypeVal(const std::string& key) const {
    const auto found = readers().find(key);
    return found == readers().end() ? 0 : found->second(ProgressHost::current());
}

bool ActivityMgr::stageMet(const ActivityInfo& stage) const {
    // Both conditions must hold. An unknown key reads as 0, so it passes with a target of 0 or
    // less and blocks the stage with a positive one.
    return getTypeVal(stage.valtype0) >= stage.val0 && getTypeVal(stage.valtype1) >= stage.val1;
}

// Returns 0 until init has run, since it loops over m_stageCounts.
int ActivityMgr::getAwardNums() const {
    int count = 0;
    for (std::size_t i = 0; i < m_stageCounts.size(); ++i) {
        const int type1 = static_cast<int>(i) + 1;
        const std::vector<ActivityInfo> stages = lineOf(kBoardGroup, type1);
        const int stage = getStage(kBoardGroup, type1);
        // A stage past the last one means the line is used up: with 3 stages and the current stage
        // at 4, nothing is counted. The check also guards the index below.
        if (stage >= 1 && stage <= static_cast<int>(stages.size()) &&
            stageMet(stages[static_cast<std::size_t>(stage - 1)])) {
            ++count;
        }
    }
    return count;
}

bool ActivityMgr::inGrid(int type0, int type1) const {
    // The group is checked before it indexes m_stages for the line's bound, so the order of these
    // tests matters.
    return type0 >= 1 && type1 >= 1 && type0 <= static_cast<int>(m_stages.size()) &&
           type1 <= static_cast<int>(m_stages[static_cast<std::size_t>(type0 - 1)].size());
}

int& ActivityMgr::entry(int type0, int type1) {
    return m_stages[static_cast<std::size_t>(type0 - 1)][static_cast<std::size_t>(type1 - 1)];
}

int ActivityMgr::getStage(int type0, int type1) const {
    return inGrid(type0, type1) ? m_stages[static_cast<std::size_t>(type0 - 1)][static_cast<std::size_t>(type1 - 1)]
                                : 0;
}

bool ActivityMgr::setStage(int type0, int type1, int stage) {
    // Only the lower bound is checked; a stage beyond the line's last is accepted and reads as a
    // finished line in getAwardNums.
    if (!inGrid(type0, type1) || stage < 1) {
        engine::logWarning("activities: stage %d of group %d line %d refused", stage, type0, type1);
        return false;
    }
    entry(type0, type1) = stage;
    return true;
}

bool ActivityMgr::advanceStage(int type0, int type1) {
    // The grid test comes first because entry indexes unchecked. A stage at INT_MAX stays there
    // instead of overflowing.
    if (!inGrid(type0, type1) || entry(type0, type1) == INT_MAX) {
        return false;
    }
    ++entry(type0, type1);
    return true;
}

void ActivityMgr::release() {
    // Only the rows go; the stage grid, the stage counts and the paid levels are separate members
    // and stay as they are.
    m_rows.clear();
    CheckedTable::release();
}

}  // namespace fort
