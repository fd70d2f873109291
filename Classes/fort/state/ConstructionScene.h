#pragma once

namespace fort {

class Building;
struct UserBuildingInfo;

// What the player state's construction, upgrades and removal ask of the map
// scene. The map scene implements it and installs itself in the player state
// (LogicInfo::m_constructionScene); without one the records change alone and
// nothing is shown.
class ConstructionScene {
public:
    virtual ~ConstructionScene() = default;

    // The object of a new record: the scene chooses a free place and shows
    // it being placed; or at a tile, placed at once.
    virtual Building* addBuildingEx(int id, UserBuildingInfo* record) = 0;
    virtual Building* addBuildingEx(int id, int x, int y, UserBuildingInfo* record) = 0;
    // The record's id or state changed: its object is made again.
    virtual Building* onUpdateBuilding(UserBuildingInfo* record) = 0;
    // The record goes: its object leaves the scene.
    virtual void onRemoveBuilding(UserBuildingInfo* record) = 0;
    virtual void selectBuilding(Building* building) = 0;
    // Ends placing the current building and starts its countdown.
    virtual void buildCurBuilding() = 0;
    // Ends placing it without building.
    virtual void cancelCurBuilding() = 0;
    virtual void clearScene() = 0;

    // Going home after a battle: the own base, loaded again, is built into
    // the emptied scene; only a scene that still has its world can take it.
    virtual bool hasWorldLayer() const = 0;
    virtual void onGoHome() = 0;
};

}  // namespace fort
