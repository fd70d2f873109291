#pragma once

#include <json/value.h>

#include <utility>

namespace host_test {

// The army the loopback server gives new accounts: a troop housing of 8
// soldiers (10101) and 12 archers (10201) beside a barracks.
inline Json::Value housingArmy() {
    Json::Value army(Json::objectValue);
    for (const int bid : {30101, 30202}) {
        Json::Value building(Json::arrayValue);
        building.append(bid);
        building.append(bid == 30101 ? 32 : 38);
        building.append(56);
        army["buildings"].append(building);
    }
    Json::Value soldiers(Json::arrayValue);
    for (const auto& [unitId, count] : {std::pair{10101, 8}, std::pair{10201, 12}}) {
        Json::Value entry(Json::arrayValue);
        entry.append(unitId);
        entry.append(count);
        soldiers.append(entry);
    }
    army["housings"].append(soldiers);
    return army;
}

}  // namespace host_test
