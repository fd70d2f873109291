// Watching a recorded battle: the defender's base rebuilt from the log's
// snapshots, playback in the map scene, and home again.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "fort/battle/BattleScene.h"
#include "fort/battle/RandMgr.h"
#include "fort/card/CardMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/util/PlainRand.h"

namespace fort {

namespace {

constexpr int kGridTiles = 84;
// More buildings than any base holds: the rest of such a log is not a base.
constexpr int kMaxSnapshots = 2048;

// A snapshot the scene can stand up: a known building on the grid.
bool isSoundSnapshot(const FightRecord& snapshot) {
    const bool onGrid = snapshot.a >= 0 && snapshot.a < kGridTiles && snapshot.b >= 0 && snapshot.b < kGridTiles;
    return onGrid && BuildingMgr::getSingleton().getBuildingInfo(snapshot.time) != nullptr;
}

// The list entry of a log id, from either battle log; null when neither has it.
const FightMsg* listEntry(const LogicInfo& state, int logid) {
    for (const std::vector<FightMsg>* const logs : {&state.m_attackLogs, &state.m_defenceLogs}) {
        const auto found = std::find_if(logs->begin(), logs->end(),
                                        [logid](const FightMsg& entry) { return entry.logid == logid; });
        if (found != logs->end()) {
            return &*found;
        }
    }
    return nullptr;
}

}  // namespace

void LogicInfo::onBeginReplay() {
    RandMgr::getSingleton().initRandWar();
    m_fightStopped = false;
    m_replaying = true;
    m_buildingSerial = 0;
    m_attackerSerial = 0;
    m_defenderSerial = 0;
    clearMyScene();
    clearOtherScene();
    forgetArmy();
    loadBaseFromSnapshots();
    BattleScene& scene = battleScene();
    PlainRand::shared().restart(kBattlePlainRandStart);
    scene.onInitOther();
    PlainRand::shared().restart(kBattlePlainRandStart);
    m_fightClockMs = 0;
    // Stars and destruction are earned again from nothing; the loot is the
    // recorded one, as the rebuilt base stores nothing to take.
    m_fightStars = 0;
    m_fightScore = FightScoreInfo{};
    if (const FightMsg* const entry = listEntry(*this, m_replayLogId)) {
        m_fightScore.gold = std::max(0, entry->score.gold);
        m_fightScore.oil = std::max(0, entry->score.oil);
        // The other side is the log's, not whoever was seen last (nobody,
        // after a login).
        const FightPlayer& other =
            entry->score.attacker.uid == m_myInfo.uid ? entry->score.defender : entry->score.attacker;
        m_otherInfo.uid = other.uid;
        m_otherInfo.uname = other.name;
    }
    scene.onReplay();
    m_fightScore.total = scene.countBuildingNums();
}

void LogicInfo::loadBaseFromSnapshots() {
    const int count = std::min(m_fightLog.buildingCount(), kMaxSnapshots);
    if (count < m_fightLog.buildingCount()) {
        engine::logWarning("replay: the log has %d buildings; the first %d make the base", m_fightLog.buildingCount(),
                           count);
    }
    // Capacities of this base alone, not added to a base seen before.
    m_otherInfo.maxGold = 0;
    m_otherInfo.maxOil = 0;
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        const FightRecord& snapshot = m_fightLog.record(i);
        if (!isSoundSnapshot(snapshot)) {
            ++refused;
            continue;
        }
        auto record = std::make_unique<UserBuildingInfo>();
        record->bid = snapshot.time;
        record->x = snapshot.a;
        record->y = snapshot.b;
        record->state = snapshot.code;
        const BuildingInfo& row = *BuildingMgr::getSingleton().getBuildingInfo(record->bid);
        m_otherInfo.maxGold += row.maxStoredGold;
        m_otherInfo.maxOil += row.maxStoredElixir;
        UserBuildingInfo& added = *record;
        m_otherBuildings.push_back(std::move(record));
        onAddOtherBuilding(added);
        CardMgr::getSingleton().onOtherBuilding(added);
        battleScene().onUpdateBuilding(added);
    }
    if (refused > 0) {
        engine::logWarning("replay: %d building snapshots name no known building on the grid; left out", refused);
    }
}

void LogicInfo::stopReplay() {
    m_fightScore = FightScoreInfo{};
    m_replaying = false;
    BattleScene& scene = battleScene();
    scene.onStopReplay();
    clearMyScene();
    forgetArmy();
    m_homeLoaded = false;
    scene.clearScene();
    HttpClient::getSingleton().login();
}

}  // namespace fort
