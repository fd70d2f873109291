#pragma once

#include "fort/battle/FightScoreInfo.h"

namespace fort {

// One entry of a battle-log list: a battle the player fought or was attacked in.
struct FightMsg {
    int logid = 0;
    FightScoreInfo score;
    int star = 0;
    int battletime = 0;
    // In the list of attacks on the player: the player has struck back.
    int isattack = 0;
    int clientver = 0;  // the version that recorded it; a replay needs this one
};

}  // namespace fort
