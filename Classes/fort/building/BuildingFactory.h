#pragma once

#include "engine/base/RefPtr.h"

namespace fort {

class Building;
class BuildingScene;
struct BuildingInfo;

// A new object of the class that the row's "BuildingType" names (1 to 13;
// any other value the plain building), with its images loaded. The handle
// holds the only reference.
engine::RefPtr<Building> makeBuilding(BuildingScene* scene, const BuildingInfo& info);

}  // namespace fort
