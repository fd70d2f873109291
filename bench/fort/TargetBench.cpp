// The unit queries a battle asks every step: a defence looking for the
// nearest attacker among 100, and every one of 100 attackers checking for a
// defender close by among 20.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "fort/map/AStar.h"
#include "fort/map/BuildingTargets.h"
#include "fort/map/UnitTargets.h"
#include "fort/scene/SceneViews.h"
#include "fort/unit/Person.h"
#include "fort/unit/SoldierInfo.h"

namespace {

// Every unit gets the same info and side; only the cells differ. Both coordinates stay within 2 to
// 81: unit 0 stands at (2, 2), unit 12 at (14, 6). The pattern repeats after 80 units, so units 80
// to 99 share the cells of units 0 to 19.
std::vector<engine::RefPtr<fort::Person>> spread(const fort::SoldierInfo& info, int count, int side) {
    std::vector<engine::RefPtr<fort::Person>> units;
    for (int i = 0; i < count; ++i) {
        engine::RefPtr<fort::Person> unit(new fort::Person(nullptr, info, side));
        // Gives back the reference that came with new; the RefPtr and its copy in the vector keep
        // the unit alive.
        unit->release();
        unit->unitId = info.ID;
        unit->BaseObj::setLogicPos(2 + i % 80, 2 + (i * 7) % 80);
        units.push_back(unit);
    }
    return units;
}

void nearestAttackerAmongHundred(benchmark::State& state) {
    fort::SoldierInfo info;
    info.ID = 10101;
    info.Hitpoints = 100;
    const auto units = spread(info, 100, fort::Person::kAttacker);
    int found = 0;
    for (auto _ : state) {
        found = fort::findNearPerson(fort::PersonList{units}, 42, 42, 0, 7, 0, -1);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(nearestAttackerAmongHundred);

void flashChecksOfAStep(benchmark::State& state) {
    fort::SoldierInfo info;
    info.ID = 10101;
    info.Hitpoints = 100;
    const auto attackers = spread(info, 100, fort::Person::kAttacker);
    // The 20 defenders stand on the cells of attackers 0 to 19, which attackers 80 to 99 share, so
    // 40 seekers have a defender on their own cell.
    const auto defenders = spread(info, 20, fort::Person::kDefender);
    fort::AStar astar;
    astar.initMaps();
    astar.rebuildMapArea();
    std::vector<fort::UnitView> seekers;
    // The views are taken once, so the timed loop holds only the searches.
    for (const auto& unit : attackers) {
        seekers.push_back(fort::viewOf(*unit));
    }
    int found = 0;
    for (auto _ : state) {
        for (const fort::UnitView& seeker : seekers) {
            found += fort::findFlashEnemy(fort::PersonList{defenders}, seeker, astar, false);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(flashChecksOfAStep);

}  // namespace
