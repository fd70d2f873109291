#pragma once

#include <memory>

namespace fort {

class Building;
class PlayerScene;
struct BuildingInfo;

// A new object of the class that the row's "BuildingType" names (1 to 13;
// any other value the plain building), with its images loaded.
std::unique_ptr<Building> makeBuilding(PlayerScene* scene, const BuildingInfo& info);

}  // namespace fort
