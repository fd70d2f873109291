#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "fort/map/LogicMaps.h"
#include "fort/map/TargetViews.h"

namespace fort {

class Building;
class Person;

// The scene's buildings and units as the target and wall searches of
// fort/map/ read them; the searches answer indexes into the same lists.
BuildingView viewOf(const Building& building);
std::vector<BuildingView> buildingViews(const std::vector<engine::RefPtr<Building>>& buildings);
UnitView viewOf(const Person& unit);
std::vector<UnitView> unitViews(const std::vector<engine::RefPtr<Person>>& units);

// A side's units as the unit searches read them (UnitTargets.h): cells
// straight from the units, whole views only where the searches ask.
struct PersonList {
    const std::vector<engine::RefPtr<Person>>& units;

    std::size_t size() const { return units.size(); }
    MapCell cell(std::size_t i) const;
    UnitView view(std::size_t i) const { return viewOf(*units[i]); }
};

}  // namespace fort
