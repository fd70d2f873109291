#pragma once

#include "engine/platform/FileUtils.h"

namespace fort {

// What the end of a raid uploads: the serialised battle result and command
// log (compressed and Base32-encoded by the request), the first four
// destruction counters and the loot.
struct BattleUpload {
    engine::Bytes result;  // the 272-byte battle result
    engine::Bytes detail;  // the serialised command log
    int wall = 0;
    int townhall = 0;
    int worker = 0;
    int mortar = 0;
    int gold = 0;
    int oil = 0;
};

}  // namespace fort
