#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace fort {

class BaseObj;
class Building;
class Building_Wall;
class EmitterWorker;
class Person;
struct ProjectileShot;

// What a building asks of the map scene that holds it: its layers, the
// placement tests and markers, the wall joins, the logic maps and a few scene
// effects. fort::PlayerScene implements it; tests use a small fake, so that
// buildings are tested without a whole scene. The scene outlives its buildings.
// Names and meanings are the map scene's own.
class BuildingScene {
public:
    virtual ~BuildingScene() = default;

    // ----- layers -------------------------------------------------------------
    // The pannable world layer: bodies, labels, bars and effect nodes by depth.
    virtual engine::Node* getWorldLayer() = 0;
    // The effect layer (a child of the world layer at depth 5201).
    virtual engine::Node* getEffectLayer() = 0;
    // Ground tiles at depth 1 and shadows at depth 3 of the tile layer.
    virtual void addTile(engine::Sprite* sprite) = 0;
    virtual void removeTile(engine::Sprite* sprite) = 0;
    virtual void addShadow(engine::Sprite* sprite) = 0;
    // From the world layer (inWorld) or the tile layer, with clean-up.
    virtual void removeShadow(engine::Sprite* sprite, bool inWorld) = 0;

    // ----- state --------------------------------------------------------------
    // False while the scene re-creates its buildings from the player's records.
    virtual bool isLoaded() const = 0;
    // Set once the scene's first initialisation has ended.
    virtual bool isInitialised() const = 0;
    // The selected (or placed, or moved) building; null when none.
    virtual Building* getCurBuilding() const = 0;
    // Whether the building is a piece of the selected wall line.
    virtual bool isSelectWall_line(const Building* building) const = 0;

    // ----- placement ----------------------------------------------------------
    // True unless a building other than the current one overlaps the square of
    // that size (in cells) whose largest corner is (x, y).
    virtual bool canBuilding(int x, int y, int size) = 0;
    // False when a footprint there overlaps a building outside the selected line.
    virtual bool canBuilding_line(int x, int y, int width) = 0;
    // The red tile for a footprint of size / 2 tiles when free is false; null
    // when free or out of range. The scene owns the sprites.
    virtual engine::Sprite* getTileColor(bool free, int size) = 0;
    // The index-th red tile of wall-line editing; owned by the scene.
    virtual engine::Sprite* getRedTile_line(int index) = 0;
    // Moves the place and cancel buttons of a new building beside the scene
    // point; blocked hides the place button.
    virtual void setBuildUIPos(int x, int y, bool blocked) = 0;
    // The selection marker and move arrows around a footprint.
    virtual void showArrow(int x, int y, int size) = 0;
    // The units of a moved troop housing walk to it.
    virtual void onTroophousingMov(Building* building) = 0;

    // ----- walls and logic maps -----------------------------------------------
    // The first standing wall piece whose footprint covers (x, y), or null.
    virtual Building_Wall* isWall(int x, int y) = 0;
    // Re-joins the wall piece standing exactly at (x, y), if any.
    virtual void rebuildWall(int x, int y) = 0;
    // The wall groups drop a destroyed piece.
    virtual void removeWall(Building_Wall* wall) = 0;
    // The wall-group label of a cell; 0 outside the grid.
    virtual int getWallGroupLabel(int x, int y) const = 0;
    // The free-area label of a cell; -1 outside the grid.
    virtual int getAreaIndex(int x, int y) const = 0;
    // Rebuilds the occupancy and no-deploy maps from the building list.
    virtual void onRefurbishLogicMap(bool force) = 0;
    // Relabels the free areas and lets every unit re-plan its path.
    virtual void onDestoryWall() = 0;

    // ----- effects and units --------------------------------------------------
    // A one-shot effect animation on the effect layer at a scene point.
    virtual void addBoomEx(const std::string& name, int unused, int x, int y) = 0;
    // The debris burst of a destroyed building at a scene point.
    virtual void addBuildingBoom(int x, int y) = 0;
    // The scene's gold-coin and grain-drop emitters (it keeps one of each);
    // null while it has none.
    virtual EmitterWorker* getGoldEmitter() = 0;
    virtual EmitterWorker* getOilEmitter() = 0;
    // A defender of the unit id leaves the building (defence stages).
    virtual Person* AddDefenceSoldier(Building* building, int unitId, int flag) = 0;

    // ----- defences: what shooting buildings, traps and hero towers ask ------
    // Neutral answers by default, so that a fake scene of buildings that do
    // not fight needs none of them.
    // The nearest unit of a side in the band minDist <= d <= 2 x maxDist
    // around (x, y), by target class (0 ground, 1 air, 2 air first, 3 heroes
    // first) and state (-1 any).
    virtual Person* findNearPerson(int x, int y, int minDist, int maxDist, int targetClass, int side,
                                   int state) const {
        (void)x, (void)y, (void)minDist, (void)maxDist, (void)targetClass, (void)side, (void)state;
        return nullptr;
    }
    // The nearest attacker within 20 cells of (x, y) a hero would leave its tower for.
    virtual Person* nextAttackPerson_Hero(int x, int y, bool hitsAir) const {
        (void)x, (void)y, (void)hitsAir;
        return nullptr;
    }
    // The unit is alive and still in one of the scene's unit lists.
    virtual bool hasPerson(const Person* unit, bool visibleOnly) const {
        (void)unit, (void)visibleOnly;
        return false;
    }
    // Launches a projectile from the scene point (x, y) at the target.
    virtual void addProjectile2(const ProjectileShot& shot, int x, int y, BaseObj* target) {
        (void)shot, (void)x, (void)y, (void)target;
    }
    virtual void addCannonSmoke(int x, int y) { (void)x, (void)y; }
    // Splash damage and knock-back around a logic cell.
    virtual void procAOE(int x, int y, int damage, float radius, int side, bool wallRule, int wallDamage,
                         bool showNumber, bool quake) {
        (void)x, (void)y, (void)damage, (void)radius, (void)side, (void)wallRule, (void)wallDamage,
            (void)showNumber, (void)quake;
    }
    virtual void procFlip(int x, int y, float radius, int side, float originX, float originY) {
        (void)x, (void)y, (void)radius, (void)side, (void)originX, (void)originY;
    }
    // A guard of the unit id posted on a manned tower; null when none was made.
    virtual Person* addTowerPerson(int unitId, int x, int y) {
        (void)unitId, (void)x, (void)y;
        return nullptr;
    }
    // Records the unit's death and takes it off the map.
    virtual void killPerson(Person* unit) { (void)unit; }
};

}  // namespace fort
