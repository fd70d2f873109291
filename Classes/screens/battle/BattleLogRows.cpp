/*
 * Turns battle records into rows the log list can draw. listedLogIds gives the order, findLog
 * leads from a row's id back to its record, and rowOf fills the row with the player on the
 * opposite side, using troopsOf for the units. Numbers outside their range are pulled in on the
 * way.
 */
#include "screens/battle/BattleLogRows.h"

#include <algorithm>
#include <climits>

#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "screens/battle/BattleScreens.h"

namespace battle_log {

namespace {

int atLeastZero(int value) {
    return std::max(value, 0);
}

// The other side's view of a trophy change (the lowest int has no opposite).
int negated(int value) {
    // The opposite of INT_MIN does not fit an int, so it is raised by one first and comes out as
    // INT_MAX.
    return -std::max(value, -INT_MAX);
}

// The change is counted for the attacker, so its sign is read the other way on the defence tab: -5
// is a win for the defender. A change of 0 shows as lost on both tabs.
const char* resultFrame(int cups, Tab tab) {
    if (tab == kAttackLog) {
        return cups >= 1 ? "ui_attackmsg_att_win" : "ui_attackmsg_att_lost";
    }
    return cups < 0 ? "ui_attackmsg_def_win" : "ui_attackmsg_def_lost";
}

std::vector<Troop> troopsOf(const fort::FightScoreInfo& score, const KnownUnit& known) {
    std::vector<Troop> troops;
    // kindCount is bounded by the array's size before it serves as the loop's limit.
    const int kinds = std::clamp(score.kindCount, 0, static_cast<int>(score.kinds.size()));
    for (int i = 0; i < kinds && static_cast<int>(troops.size()) < kMaxTroops; ++i) {
        const fort::FightSoldierInfo& entry = score.kinds[static_cast<std::size_t>(i)];
        // A skipped entry does not use up one of the kMaxTroops places. An empty known function
        // lets every positive id pass.
        if (entry.id <= 0 || (known && !known(entry.id))) {
            continue;
        }
        Troop troop;
        troop.unitId = entry.id;
        troop.count = atLeastZero(entry.count);
        troop.kind = battle_screens::kindOf(entry.id);
        troop.hero = fort::LogicInfo::isHero(entry.id);
        troop.stars = troop.hero ? 0 : entry.id % 10;
        troops.push_back(troop);
    }
    return troops;
}

}  // namespace

std::vector<int> listedLogIds(const std::vector<fort::FightMsg>& records) {
    std::vector<int> ids;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->logid > 0) {
            ids.push_back(it->logid);
        }
    }
    return ids;
}

const fort::FightMsg* findLog(const std::vector<fort::FightMsg>& records, int logid) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->logid == logid && logid > 0) {
            // Points into records, so it is valid only until that vector changes.
            return &*it;
        }
    }
    return nullptr;
}

Row rowOf(const fort::FightMsg& record, Tab tab, const KnownUnit& known) {
    const fort::FightScoreInfo& score = record.score;
    const fort::FightPlayer& other = tab == kAttackLog ? score.defender : score.attacker;
    Row row;
    row.logid = record.logid;
    row.age = fort::LogicInfo::getAttackedTime(atLeastZero(record.battletime));
    row.name = lumen::MapFont2::escapeMarkup(other.name);
    row.level = atLeastZero(other.level);
    row.trophies = atLeastZero(other.cup);
    row.trophyChange = tab == kAttackLog ? score.cup : negated(score.cup);
    row.gold = atLeastZero(score.gold);
    row.oil = atLeastZero(score.oil);
    row.result = resultFrame(score.cup, tab);
    row.canReplay = record.clientver == kReplayVersion;
    row.canStrikeBack = tab == kDefenceLog && record.isattack == 0;
    row.stars = std::clamp(record.star, 0, 3);
    row.troops = troopsOf(score, known);
    return row;
}

}  // namespace battle_log
