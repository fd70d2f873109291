#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fort/battle/FightMsg.h"

// The rows of the battle-log list, computed from the player state's records
// without a screen. The records come from the server and may lie: what a row
// shows is clamped to what the list can draw (no negative loot, 0 to 3 stars,
// no age in the future, at most 8 troop kinds of units the game knows).
namespace battle_log {

enum Tab { kAttackLog = 0, kDefenceLog = 1 };

constexpr int kMaxTroops = 8;
constexpr int kReplayVersion = 1403210;

// The log ids of the listed records, newest first (row 0 is the last record
// that arrived). A record without a log id (0 or less) is not listed.
std::vector<int> listedLogIds(const std::vector<fort::FightMsg>& records);
// The newest record of that log id, or null: a row's buttons carry the log
// id, so a list refilled meanwhile cannot hand them another record.
const fort::FightMsg* findLog(const std::vector<fort::FightMsg>& records, int logid);

struct Troop {
    int unitId = 0;
    int count = 0;  // 0 or more
    int kind = 0;   // the picture number
    bool hero = false;
    int stars = 0;  // small stars of a soldier, 0 to 9
};

struct Row {
    int logid = 0;
    std::string age;   // "刚刚", "3分12秒", ...
    std::string name;  // the other player's name, markup escaped
    int level = 0;
    int trophies = 0;       // the other player's
    int trophyChange = 0;   // the player's gain or loss
    int gold = 0;
    int oil = 0;
    const char* result = "";  // the frame of the win or loss caption
    bool canReplay = false;
    bool canStrikeBack = false;
    int stars = 0;  // 0 to 3
    std::vector<Troop> troops;
};

// Whether the game knows a unit id (a soldier of the unit table or a hero
// with a card); the list leaves unknown ones out.
using KnownUnit = std::function<bool(int unitId)>;

Row rowOf(const fort::FightMsg& record, Tab tab, const KnownUnit& known);

}  // namespace battle_log
