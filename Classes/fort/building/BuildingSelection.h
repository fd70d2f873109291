#pragma once

namespace fort {

class Building;
struct UserBuildingInfo;

// What the player state asks of the map scene's building selection. The map
// scene implements it and installs itself in the player state
// (LogicInfo::m_buildingSelection); without one nothing is selected.
class BuildingSelection {
public:
    virtual ~BuildingSelection() = default;

    // The building selected on the map, or null.
    virtual Building* getCurBuilding() const = 0;
    // Refreshes the selection panel of a selected building's record.
    virtual void onBuildingSelect(bool selected, UserBuildingInfo* record) = 0;
};

}  // namespace fort
