#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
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

}  // namespace fort
