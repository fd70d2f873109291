#pragma once

namespace fort {

// One card owned by a player. Fields carry the server's keys.
struct BagItemInfo {
    int bagid = 0;  // unique within its bag
    int cardid = 0;
    int station = 0;  // 0 in no slot, 1 to 7 in hero slot station - 1
    int exp = 0;      // toward the next level
    int skilllevel = 0;
    int skillexp = 0;  // toward the next skill level
    int skill2 = 0;    // the talent skill id, 0 for none
    int curlevel = 0;
    int maxlevel = 0;
    int curhp = 0;
    int lasttime_hp = 0;  // seconds of regeneration the server reports with the card
};

// A card's level or skill level as players read it, counted from 1. Wider
// than int: the level is the server's number and may be the largest int.
inline long long shownLevel(int level) {
    return static_cast<long long>(level) + 1;
}

}  // namespace fort
