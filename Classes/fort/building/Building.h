#pragma once

namespace fort {

struct BuildingInfo;
struct UserBuildingInfo;
class PlayerScene;

// A building on the map: the object the map scene shows for one building
// record. So far it carries what the player state's rules read and write;
// its drawing, countdowns, damage and each kind's behaviour come with the
// building kinds themselves.
class Building {
public:
    // The row is shared and outlives the object (BuildingMgr owns it).
    Building(PlayerScene* scene, const BuildingInfo& info);
    virtual ~Building() = default;
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

    // Loads the object's images; the factory calls it once, right after construction.
    virtual void onLoadRes() {}
    // Redraws the building after its record changed (level, fill of a storage).
    virtual void onRefurbish() {}

    // Something to collect: at least 30 s since the last harvest and at least
    // one whole unit produced.
    bool hasNewRes() const;
    // Produced since the last harvest, capped at the row's capacity.
    int countRes() const;

    bool isAttackBuilding() const;
    bool isResourceBuilding() const;
    // Obstacles stay where they are.
    bool canMove() const;

    const BuildingInfo& getBuildingInfo() const { return *buildInfo; }
    PlayerScene* getScene() const { return m_scene; }

    // Object kinds set by the classes' constructors (not the id's kind).
    enum Kind {
        kNormal = 0,
        kResource = 1,
        kBarrack = 2,
        kCannon = 3,
        kStorage = 4,
        kWall = 5,
        kTower = 6,
        kAttack = 7,
        kTrap = 9,
        kNormalEx = 10,
        kMortar = 11,
        kClan = 12,  // the clan castle and the hero building
    };

    int kind = kNormal;
    int buildingId = 0;  // the row's id: kind x 100 + level
    const BuildingInfo* buildInfo = nullptr;
    // The player state's record this object shows; set by the map scene, may be null.
    UserBuildingInfo* record = nullptr;
    int remainSecs = 0;    // countdown seconds left
    int harvestSecs = -1;  // seconds produced since the last harvest; -1 while not counting

private:
    PlayerScene* m_scene = nullptr;
};

}  // namespace fort
