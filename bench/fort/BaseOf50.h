#pragma once

#include <json/value.h>

#include <vector>

namespace bench_world {

// The raided base of the raid benchmarks: a town hall in the middle, rings
// of storages, producers, huts, barracks, housings and cannons around it,
// walls along one side; 50 buildings in all, {id, x, y} on 1-based tiles,
// as they travel.
inline std::vector<std::vector<int>> baseOf50() {
    std::vector<std::vector<int>> base = {{20110, 44, 44}};
    const int ring[] = {20610, 20410, 20510, 20310, 10101, 20201, 30110, 30210};
    int placed = 0;
    for (int y = 26; y <= 62 && placed < 29; y += 6) {
        for (int x = 26; x <= 62 && placed < 29; x += 6) {
            if (x >= 38 && x <= 50 && y >= 38 && y <= 50) {
                continue;  // the town hall's quarter
            }
            base.push_back({ring[placed % 8], x, y});
            ++placed;
        }
    }
    for (int x = 24; x < 64 && base.size() < 50; x += 2) {
        base.push_back({10310, x, 22});
    }
    return base;
}

// A server message of the kind `cid`, to be filled in.
inline Json::Value message(const char* cid) {
    Json::Value value(Json::objectValue);
    value["cid"] = cid;
    return value;
}

// The raided base as the search's answer carries it: one "otherbuilding"
// per building, built, each store holding 400 of 1000 gold.
inline std::vector<Json::Value> otherBuildingsOf50() {
    std::vector<Json::Value> parts;
    for (const std::vector<int>& building : baseOf50()) {
        Json::Value part = message("otherbuilding");
        part["bid"] = building[0];
        part["x"] = building[1];
        part["y"] = building[2];
        part["state"] = 2;
        part["storegold"] = 400;
        part["maxstoregold"] = 1000;
        parts.push_back(part);
    }
    return parts;
}

}  // namespace bench_world
