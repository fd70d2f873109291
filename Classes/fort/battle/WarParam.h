#pragma once

namespace fort {

// What a battle destroyed beyond the ratio, sent with the battle log.
struct WarParam {
    int wall = 0;      // wall pieces
    int townhall = 0;  // town halls (kind 201)
    int worker = 0;    // worker huts (kind 202)
    int mortar = 0;    // kind-104 buildings
};

}  // namespace fort
