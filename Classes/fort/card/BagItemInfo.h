#pragma once

namespace fort {

// One card owned by a player.
struct BagItemInfo {
    int bagid = 0;
    int cardid = 0;
    int station = 0;  // 0 not in a slot, 1 to 7 a hero slot
    int exp = 0;
    int skilllevel = 0;
    int skillexp = 0;
    int skill2 = 0;
    int curlevel = 0;
    int maxlevel = 0;
    int curhp = 0;
    int lasttime_hp = 0;
};

}  // namespace fort
