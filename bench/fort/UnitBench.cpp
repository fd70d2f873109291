// The units' share of a step: a hundred soldiers walking their paths cell by
// cell, one 16 ms step each (the walk, the turn at each cell, the retarget
// and idle bookkeeping; no path search).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/SoldierInfo.h"

namespace {

constexpr int kUnits = 100;
constexpr int kStepMs = 16;

fort::SoldierInfo soldier() {
    fort::SoldierInfo info;
    info.ID = 10101;
    info.Hitpoints = 100;
    info.Speed = 24;
    info.AttackRange = 80;
    info.AttackSpeed = 1000;
    info.Damage = 20;
    info.dir = 3;
    return info;
}

std::vector<engine::RefPtr<fort::Person>> army(const fort::SoldierInfo& info) {
    std::vector<engine::RefPtr<fort::Person>> units;
    for (int i = 0; i < kUnits; ++i) {
        engine::RefPtr<fort::Person> unit(new fort::Person(nullptr, info, fort::Person::kAttacker));
        unit->release();
        unit->unitId = info.ID;
        unit->BaseObj::setLogicPos(2, 2 + i % 80);
        unit->state = fort::Person::Walk;
        units.push_back(unit);
    }
    return units;
}

// Each unit walks a straight row of cells back and forth.
void hundredUnitsWalkAStep(benchmark::State& state) {
    fort::LogicInfo::getSingleton().m_gameMode = fort::LogicInfo::kModeHome;
    const fort::SoldierInfo info = soldier();
    const auto units = army(info);
    for (auto _ : state) {
        for (const auto& unit : units) {
            if (unit->path.empty() && unit->stepRemainMs <= 0) {
                const int back = unit->getLogicX() < 40 ? 80 : 2;
                for (int x = unit->getLogicX(); x != back; x += back > x ? 1 : -1) {
                    unit->addPath(x + (back > x ? 1 : -1), unit->getLogicY());
                }
                unit->state = fort::Person::Walk;
            }
            unit->onProc(kStepMs);
        }
    }
}
BENCHMARK(hundredUnitsWalkAStep);

}  // namespace
