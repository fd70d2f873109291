#pragma once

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

}  // namespace bench_world
