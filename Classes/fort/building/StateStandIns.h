#pragma once

// TEMPORARY: what buildings ask of the player state's battle before those
// operations land in fort::LogicInfo; each call then becomes the LogicInfo
// operation of the same name and this file goes.

namespace fort {

class Building;

namespace standin {

void onDestroyBuilding(Building& building);
void onDropOutRes(Building& building, float share);

}  // namespace standin
}  // namespace fort
