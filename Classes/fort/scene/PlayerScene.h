#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/image/Image.h"
#include "fort/building/BuildingScene.h"
#include "fort/building/BuildingSelection.h"
#include "fort/effect/Emitters.h"
#include "fort/effect/ParticleSystem.h"
#include "fort/effect/Projectile2.h"
#include "fort/map/AStar.h"
#include "fort/map/LogicMaps.h"
#include "fort/map/MapData.h"
#include "fort/map/PathBudget.h"
#include "fort/scene/SceneBattle.h"
#include "fort/scene/SceneBgr.h"
#include "fort/scene/WallLine.h"
#include "fort/state/ConstructionScene.h"
#include "fort/scene/StepClock.h"
#include "fort/state/ArmyScene.h"
#include "fort/unit/Person.h"
#include "lumen/world/WorldSceneNode.h"

class GameWorld;
class UIButton;

namespace engine {
class Action;
class Node;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

namespace lumen {
class AniObj;
}  // namespace lumen

namespace fort {

class BaseObj;
class BuildReminders;
class Building;
class Building_HeroTower;
class Building_Wall;
class Person;
enum class WallMeasure;
class SelectBuildingListener;
struct BarrackInfo;
struct BuildingInfo;
struct TroophousingInfo;
struct UserBuildingInfo;

// The one map scene: the 84 x 84 isometric grid on the world layer, the
// buildings and units that stand on it, the camera, touch routing, base
// editing (placing, moving, selecting, wall lines), the logic maps and the
// per-frame tick of the battle simulation.
//
// The class is split over files by topic; each file names its topic:
//   PlayerScene.cpp             the instance, init, release, grid transforms
//   PlayerSceneCamera.cpp       camera
//   PlayerSceneTouch.cpp        touch routing and the hold step
//   PlayerScenePlacement.cpp    placing, moving and selecting buildings
//   PlayerSceneWallLines.cpp    wall lines and the wall chain
//   PlayerSceneBuildings.cpp    the scene's building set and its look-ups
//   PlayerSceneLayers.cpp       layer operations, tutorial pointer, toasts
//   PlayerSceneMaps.cpp         the logic maps, over fort/map/
//   PlayerSceneTick.cpp         the tick: fixed 16 ms steps in their order
//   PlayerSceneTargets.cpp      building and unit targets, paths (path)
//   PlayerSceneWalls.cpp        walls in the way and wall groups (path)
//   PlayerSceneUnits.cpp        spawning units (army)
//   PlayerSceneHeroes.cpp       hero slots and hero hit points (defence)
//   PlayerSceneAreaEffects.cpp  splash, knock-back, area healing (defence)
//   PlayerSceneEffects.cpp      scene effects and deaths (defence)
//   PlayerSceneProjectiles.cpp  projectiles and particle sweeps (defence)
//   PlayerSceneBattle.cpp       deploying, battle steps, replay (battle)
//
// Grid: tiles (x, y) with x and y in 0..83; x grows to the lower left of the
// screen, y to the lower right. A building's logic position is the corner of
// its footprint with the largest x and y; a footprint of width w covers
// x - w + 1..x by y - w + 1..y. World points are the world layer's own
// units at zoom 1; screen points are the engine's design points, origin at
// the lower left.
//
// Main thread only. Nothing in the simulation reads a clock: the tick runs
// fixed steps of kStepMs and everything in it advances by the step's time.
class PlayerScene : public BuildingScene, public BuildingSelection, public ConstructionScene, public ArmyScene {
public:
    static constexpr int kGridSize = 84;
    static constexpr int kStepMs = StepClock::kStepMs;

    // A tombstone left where a unit died.
    struct _TombInfo {
        engine::RefPtr<engine::Sprite> sprite;  // a child of the world layer
        int x = 0;
        int y = 0;
    };

    // ===== the instance (PlayerScene.cpp) ===================================
    // The one scene, built on first use.
    static PlayerScene& getSingleton();
    // Drops the scene now (its buildings, units and nodes go with it); the
    // next getSingleton builds a fresh one. For tests and the full reload.
    static void destroySingleton();

    ~PlayerScene() override;
    PlayerScene(const PlayerScene&) = delete;
    PlayerScene& operator=(const PlayerScene&) = delete;

    // Builds the layers and the own base from the player state's records;
    // screen size in pixels. A second call while the world layer still lives
    // changes nothing; once the world layer has gone (the main scene that
    // held it was dropped) it builds the layers and the own base again.
    void init(int screenWidth, int screenHeight);
    // Drops the move arrows, the selection marker and animation, the
    // placement tiles and the world layer.
    void release();
    bool isInitialised() const override { return m_initialised; }

    // Tile to world point: the lower-left corner of the tile's picture box;
    // 0 for a tile off the grid.
    static float countSceneX(float x, float y);
    static float countSceneY(float x, float y);
    // The tile under a world point, with touches just off the grid snapped
    // onto its edge rows; true when the tile is on the grid.
    static bool countTilePos(engine::Vec2& out, int px, int py);
    // Exact picking through the tile mask; true when a tile was found.
    bool countLogicPt(engine::Vec2& out, int px, int py) const;
    // Pixel (ix, iy) of the tile mask is fully opaque.
    bool isInTile(int ix, int iy) const;
    // The picking mask of one tile: the tile's diamond (56 x 42, opaque inside).
    static engine::Image diamondMask();
    void setTileMask(engine::Image mask);
    // The outline sprite of the no-deploy area on tile (x, y); without keep
    // it fades out in 2 s (it stays in its slot).
    void setAreaSpr(int x, int y, const std::string& image, bool keep);

    // ===== camera and touch (PlayerSceneCamera.cpp) =========================
    // Zooms around a screen point; the zoom is clamped by the world layer.
    void setScale(float scale, engine::Vec2 screenPoint);
    float getScale() const { return m_scale; }
    void setPosition(int x, int y);
    // Puts the world layer's scaled point (x, y) at the screen centre.
    void setCenterPos(float x, float y);
    void centerOfBuilding(Building* building);
    void centerOfTownhall();
    void centerOfPoint(engine::Vec2 tile);
    // The dialog host's building-context node, which follows the camera.
    void setBuildUI(engine::Node* node);
    // Pinch mode on or off (the touch layer's two-finger zoom).
    void chgScaleMode(bool on);
    // Springs a zoom above 1.0 back; nothing calls it.
    void onScaleEnd();
    // One finger: down at a screen point, then offsets from that point.
    void onTouchBegan(int x, int y);
    void onTouchMoved(int dx, int dy);
    void onTouchEnded(int dx, int dy);
    void setBuildingTouchMode(Building* building, bool on);
    void clearTouchMoving();
    // End-of-pan hook; starts no inertia.
    void addTouchMoving(int dx, int dy, float seconds);
    // The tile under a screen point at the current camera.
    bool screenToTile(engine::Vec2& out, float screenX, float screenY) const;
    // Screen points and world points (scene positions on the world layer)
    // at the current camera.
    engine::Vec2 screenToWorld(engine::Vec2 screen) const;
    engine::Vec2 worldToScreen(engine::Vec2 world) const;
    // Clamps a world layer position into its limits (when the layer exists).
    void onFixPos(float& x, float& y) const;

    // ===== placement, moving, selection (PlayerScenePlacement.cpp) ==========
    // A footprint of width w with its largest corner at (x, y) lies in the
    // buildable area (tiles 2..81).
    static bool isValidBuildingPos(int x, int y, int w);
    // No building but the current one overlaps that footprint.
    bool canBuilding(int x, int y, int w) override;
    // The nearest free valid spot around the world point (sx, sy).
    bool findCanBuildPos(engine::Vec2& out, int sx, int sy, int w);
    // The red placement tile for a footprint of width w; null when free.
    engine::Sprite* getTileColor(bool free, int w) override;
    void setBuildUIPos(int x, int y, bool hideOk) override;
    void hideBuildUI();
    // A newly bought building for the record, as the current building on a
    // free spot near the screen centre; null when none could be made.
    Building* addBuildingEx(int id, UserBuildingInfo* record) override;
    // Drops the current building where it stands, or deselects it.
    void buildCurBuilding() override;
    // Takes the current building out of the scene and destroys it.
    void cancelCurBuilding() override;
    void unselectCurBuilding();
    void selectBuilding(Building* building) override;
    void selectBuilding_StageDef(Building* building);
    // A tap on tile t at screen point (sx, sy): collects a producer or makes
    // the building under it the pending tap target.
    void onClickResBuilding(engine::Vec2 tile, int sx, int sy);
    // Coins or grain sacks of a collect burst: 30 for a full producer, at least 3.
    static int countBurst(int amount, int capacity);
    // The first building whose logic position is exactly (x, y).
    Building* getBuilding(int x, int y) const;
    // The selection marker under a footprint.
    void showArrow(int x, int y, int w) override;
    void hideArrow();
    // The registry does not own listeners; a listener removed during a
    // broadcast is marked and erased once it has been called.
    void addSelectBuildingListener(SelectBuildingListener* listener);
    void removeSelectBuildingListener(SelectBuildingListener* listener);
    void onBuildingSelect(bool selected, UserBuildingInfo* record) override;
    int selectBuildingListenerCount() const;
    Building* getCurBuilding() const override { return curBuilding; }
    // Units housed by the old troop housing now belong to the new one (or none).
    void chgTroophousing(Building* oldHousing, Building* newHousing);

    // ===== wall lines (PlayerSceneWallLines.cpp) ============================
    bool canSelectWall_line() const;
    // Also gives the line's step (dx, dy): (2, 0) along x, (0, 2) along y.
    bool canSelectWall_line(int& dx, int& dy) const;
    void selectWall_line();
    void clearSelectWall_line();
    // Replaces a piece of the selected line in place, or removes it (null).
    void chgSelectWall_line(Building* oldPiece, Building* newPiece);
    bool isSelectWall_line(const Building* building) const override;
    bool isInSelectWall_line(int x, int y) const;
    void moveSelectWall_line(engine::Vec2 tile);
    void rotationSelectWall_line();
    void downSelectWall_line();
    void resetSelectWall_line();
    void buildWall_line(Building_Wall* piece);
    // Overlap test that ignores the pieces of the selected line.
    bool canBuilding_line(int x, int y, int w) override;
    void initRedTile_line(int count);
    engine::Sprite* getRedTile_line(int index) override;
    void showArrow(int x1, int y1, int x2, int y2, int w);
    int getUpdateWallPrice_line() const;
    // 1 when the line was upgraded, 0 when refused.
    int updateWall_Line();
    const std::vector<Building_Wall*>& getSelectWall_line() const { return m_selectedWallLine; }
    // The standing wall whose footprint holds (x, y), or null.
    Building_Wall* isWall(int x, int y) override;
    void rebuildWall(int x, int y) override;
    // Direction codes: 0 +x, 4 -x, 2 -y, 6 +y, -1 none.
    static int countDirWithWall(int dx, int dy);
    static void countOffPosWithWall(int code, int& dx, int& dy);
    int countNextDirWithWall(int x, int y);

    // ===== the building set (PlayerSceneBuildings.cpp) ======================
    // Buildings of the base shown, in the order they were added; the scene
    // holds a reference to each.
    const std::vector<engine::RefPtr<Building>>& getBuildings() const { return m_buildings; }
    // The object of a record at tile (x, y), as the current building in
    // state 1; null when none could be made. A record off the grid, or one
    // whose footprint leaves the buildable area, gets no object.
    Building* addBuildingEx(int id, int x, int y, UserBuildingInfo* record) override;
    // An object without a record; nothing in the game calls it.
    Building* addBuilding(int id, int x, int y);
    void deleteBuilding(Building* building);
    void onRemoveBuilding(UserBuildingInfo* record) override;
    Building* onUpdateBuilding(UserBuildingInfo* record) override;
    // Empties the scene of buildings, units, projectiles, particles, tombs
    // and overlays; the move arrows, marker and placement tiles stay.
    void clearScene() override;
    // Builds the opponent's base, or the own base again, into an empty scene.
    void onInitOther();
    void onGoHome() override;
    bool hasWorldLayer() const override { return m_worldLayer.get() != nullptr; }
    Building* findBuilding(int id) const;
    Building* findBuildingByType(int kind) const;
    int findBuildingNums(int kind) const;
    int findBuildingCompleteNums(int kind) const;
    int findBuildingCompleteNumsEx(int id) const;
    int findBuildingLevel(int kind) const;
    int findBuildingCompleteLevel(int kind) const;
    Building* findBuildingWithIndex(int index) const;
    Person* findPersonWithIndex(int side, int index) const;
    void shootGold(Building* building, int count);
    void shootOil(Building* building, int count);
    // Pending-tap, placement and chain state forgotten (the full reset).
    void clearSelectionState();

    // ===== layers, tutorial pointer, notes (PlayerSceneLayers.cpp) ==========
    lumen::WorldSceneNode* getWorldLayer() override { return m_worldLayer.get(); }
    lumen::WorldSceneNode* worldLayer() const { return m_worldLayer.get(); }
    // Batch nodes over the sheets "building001" and "scenemov001" (plain
    // nodes when those sheets are not loaded).
    engine::Node* getGroundLayer() const { return m_groundLayer.get(); }
    engine::Node* getEffectLayer() override { return m_effectLayer.get(); }
    void addTile(engine::Sprite* sprite) override;
    void removeTile(engine::Sprite* sprite) override;
    void addShadow(engine::Sprite* sprite) override;
    void addFlyingShadow(engine::Sprite* sprite);
    void removeShadow(engine::Sprite* sprite, bool flying) override;
    // The shared emitters of coin, grain and debris bursts.
    EmitterWorker* getGoldEmitter() override { return &m_goldEmitter; }
    EmitterWorker* getOilEmitter() override { return &m_oilEmitter; }
    BuildingDestroyEmitter& getDestroyEmitter() { return m_destroyEmitter; }
    // Live projectiles and particle bursts; the scene holds a reference to each.
    std::vector<engine::RefPtr<Projectile2>>& projectiles() { return m_projectiles; }
    const std::vector<engine::RefPtr<Projectile2>>& projectiles() const { return m_projectiles; }
    std::vector<engine::RefPtr<ParticleSystem>>& particleSystems() { return m_particleSystems; }
    void addParticle(engine::Node* sprite);
    void removeParticle(engine::Node* sprite);
    // The collected amount rising at a world point.
    void addGetResAni(float x, float y, int amount);
    void setGuideSpr(Building* building, const std::string& image);
    engine::Sprite* setGuideSpr(engine::Vec2 tile, const std::string& image);
    void clearGuideSpr();
    // A toast through the dialog host, when it has its toast list.
    void addNote(const std::string& text);
    // Reminders for buildings under construction, on pause: one for each,
    // through the reminders the shell installed.
    void onProcPushMsg();
    // The device's reminders (not owned; null: none are handed out).
    BuildReminders* reminders = nullptr;

    // ===== logic maps (PlayerSceneMaps.cpp, over fort/map/) =================
    // Rebuilds the logic map and destination counts from the building list,
    // and the no-deploy map unless told to keep it. Nothing while a base is
    // being built (scene not ready).
    void onRefurbishLogicMap(bool keepNoDeploy) override;
    // The free-area label of a cell; -1 off the grid.
    int getAreaIndex(int x, int y) const override;
    // The wall-group label of a cell; 0 off the grid.
    int getWallGroupLabel(int x, int y) const override;
    // The path finder with its logic map, free-area labels, destination
    // counts and wall-group labels; and the scene's own no-deploy map.
    AStar& getAStar() { return m_astar; }
    const AStar& getAStar() const { return m_astar; }
    MapData& getNoDeployMap() { return m_noDeployMap; }
    const MapData& getNoDeployMap() const { return m_noDeployMap; }
    // The wall groups drop a destroyed piece.
    void removeWall(Building_Wall* wall) override;

    // ===== the tick (PlayerSceneTick.cpp) ===================================
    // The frame: frameMs (whole milliseconds) times the replay speed is
    // added to the step clock, then as many fixed steps of kStepMs run as
    // it holds; the rest carries to the next frame. Drawing is not part of
    // it: the renderer reads the tree afterwards and changes nothing.
    void onIdle(int frameMs);
    // One fixed step of the simulation, in the order of the battle tick.
    void step(int ms);
    int stepsRun() const { return m_stepClock.steps(); }

    // ===== targets and paths (PlayerSceneTargets.cpp: path) =================
    Building* findNearAttackBuildingEx(Person* unit, engine::Vec2& tile);
    Building* findNearAttackBuilding(Person* unit, engine::Vec2& tile, int x, int y, int targetClass);
    bool hasAttackBuilding() const;
    bool hasResourceBuilding() const;
    int findBuildingAttackPos_new(Person* unit, engine::Vec2& tile, int x, int y, Building* building);
    int findBuildingAttackPos(Person* unit, engine::Vec2& tile, int x, int y, Building* building);
    int findPersonAttackPos(Person* unit, engine::Vec2& tile, int x, int y, Person* target);
    bool setPersonPath(Person* unit, int x, int y, int extraSteps);
    void setPathFlying(Person* unit, int x, int y);
    // Clears the unit's path and runs the target loop: its target, maybe one
    // building of class 0, then up to three wall pieces in the way; false when
    // no target could be given.
    bool nextAttackBuilding(Person* unit, bool flying, bool passWall);
    // The deploy's form of the target loop: the path is kept, the flying test
    // reads the unit's type row, passWall is its wall jumping, and a found path
    // does not set the re-target countdown.
    bool nextAttackBuildingOnDrop(Person* unit);
    void setPathNormal(Person* unit, int x, int y);
    void setPathWall(Person* unit, int x, int y);
    void setPathAttack(Person* unit, int x, int y);
    Person* findNearPerson(int x, int y, int minDist, int maxDist, int targetClass, int side, int state) const override;
    bool nextAttackPerson(Person* unit, bool hitsAir);
    Person* nextAttackPerson_Hero(int x, int y, bool hitsAir) const override;
    Person* canAttackEnemy(Person* unit, bool hitsAir) const;
    bool findFlashEnemy(Person* unit, bool hitsAir);
    Person* findNearSoldierWithAddHP(int x, int y, int side) const;
    bool hasPerson(const Person* unit, bool visibleOnly) const override;
    bool canStop(const Person* unit) const;
    void addWorker(int x, int y);
    void addDefenceHero();

    // ===== walls in the way, wall groups (PlayerSceneWalls.cpp: path) =======
    Building_Wall* findWall(Person* unit, engine::Vec2& tile, int ux, int uy, int tx, int ty);
    Building_Wall* findWall_new(Person* unit, engine::Vec2& tile, int ux, int uy, int tx, int ty);
    Building_Wall* findWall_person(Person* unit, engine::Vec2& tile, int ux, int uy, int tx, int ty);
    bool canAttackWall(Person* unit, int x, int y, Building_Wall* wall) const;
    bool hasWall(int x0, int y0, float x1, float y1, const BaseObj* except) const;
    // A building fell in battle: free areas relabelled, units re-plan.
    void onDestoryWall() override;
    void refurbishAllWall();
    void clearWallLine();
    void refurbishWall();
    Building_Wall* findWallEx(Person* unit);

    // ===== spawning units (PlayerSceneUnits.cpp: army) ======================
    // The units of a side (0 attackers, 1 defenders, 2 villagers) in the order
    // they were added; the scene holds a reference to each. Released units
    // are pruned at the end of a step; the battle log names units by their
    // warIndex, never by their place in a list.
    static constexpr int kSides = 3;
    const std::vector<engine::RefPtr<Person>>& getPersons(int side) const;
    // Appends a unit to the list of its side.
    void addToPersons(Person* unit);
    // A unit of the id (a hero at its appointed card's level) on the side's
    // list, standing on a cell in a state; null for an id without a row.
    Person* addPerson(int unitId, int x, int y, int state, int side);
    // A guard posted on a manned tower.
    Person* addTowerPerson(int unitId, int x, int y) override;
    Person* AddDefenceSoldier(Building* barracks, int unitId, int talentSkill) override;
    // A soldier just trained walks from the barracks tile to its spot at the housing.
    void addTrainedSoldier(int unitId, int x, int y, int housingIndex) override;
    // The housed soldiers of one troop housing, standing around it.
    void onUpdateTroophousing(const TroophousingInfo& housing, bool opponent, bool skip) override;
    // A random spot 1 to 7 cells below a housing's corner on each axis.
    void countCurPosTroophousing(engine::Vec2& out);
    Building* findTroophousing(int index) const;
    void onTroophousingMov(Building* building) override;
    void initOtherPerson();
    // A random free cell, scanning on from a random start; false when the
    // scan met no free cell (it is bounded).
    bool randXY(int& x, int& y);
    void runawayNeutral();
    void onUpdateBarrack(const BarrackInfo& barrack) override;
    void onSoldierUpgrade(int unitId) override;
    void onFastUpgradeSoldier(int ms) override;
    // The idle soldiers of the shown base (AtHome) leave the map.
    void clearNormalSoldier() override;
    void onUpdateHero();
    // Tick step 1: units waiting to appear at a troop housing.
    void stepPendingSpawns(int ms);

    // ===== heroes (PlayerSceneHeroes.cpp: defence) ==========================
    int onInitHero(int baseUnitId, Person* unit, int side);
    void addHero(int unitId, int side, int x, int y, int colour, int level, int autoSkill);
    void onHeroUpdate(bool ownBase) override;
    bool isHeroFullHP(int slot) const;
    void initHeroHP(int slot, int unitId, int hp, int side);
    void setHeroHP(int unitId, int hp, int side);
    void sendHeroHP();
    void clearHeroHP();
    void clearHero() override;
    void useHeroSkill(int slot);
    int getHerotowerHPCD(const UserBuildingInfo* record) const;
    void clearHerotowerHPCD(const UserBuildingInfo* record);
    void recoverHerotowerHP();

    // ===== splash, knock-back, area healing (PlayerSceneAreaEffects.cpp: defence)
    void procAOE(int x, int y, int damage, float radius, int side, bool wallRule, int wallDamage, bool showNumber,
                 bool quake) override;
    void procAOE_Medical(int x, int y, int amount, float radius, int side, bool flag, int value);
    void procFlip(int x, int y, float radius, int side, float originX, float originY) override;

    // ===== scene effects and deaths (PlayerSceneEffects.cpp: defence) =======
    void addAniObj(const std::string& name, float x, float y);
    void addBoomEx(const std::string& name, int ignored, int x, int y) override;
    void addCannonSmoke(int x, int y) override;
    void addBuildingBoom(int x, int y) override;
    void addTomb(int x, int y);
    void addGhost(int x, int y);
    void setUpDownAction1();
    void setUpDownAction();
    // Records the death of a unit in the scene's lists (an attacker's or a
    // defender's, in a raid) and takes it off the map; deadPerson leaves it
    // standing (a dead hero). A unit in no list is left alone.
    void killPerson(Person* unit) override;
    void deadPerson(Person* unit);
    // Tick step 4: pending skill effects and their timers.
    void stepSkills(int ms);

    // ===== projectiles and particles (PlayerSceneProjectiles.cpp: defence) ==
    // A shot launched from the scene point (x, y), listed, and put on the
    // effect layer.
    void addProjectile2(const ProjectileShot& shot, int x, int y, BaseObj* target) override;
    // Removes the projectiles still in flight when a battle ends.
    void onWarEnd();
    // Tick steps 16 and 17: every projectile and listed burst advances by the
    // step's time, then the finished projectiles and empty bursts go.
    void sweepProjectiles(int ms);
    void sweepParticles(int ms);

    // ===== deploying, battle steps, replay (PlayerSceneBattle.cpp: battle) ==
    // A drop at a screen point (a tap, or a held finger): the tile under it.
    void onDropSoldier2Attack(int screenX, int screenY);
    // A drop of the troop bar's kind at a tile: refused (false) on the
    // no-deploy area; else carried out at the next step's command point.
    bool dropAtTile(int x, int y);
    // The player's hero skill of a slot and the retreat, at the next command point.
    void queueHeroSkill(int slot);
    void queueRetreat();
    // A random allowed cell within two cells (one draw of the plain random
    // numbers in every case); a cell off the grid is never chosen.
    void fixDropPosition(int& x, int& y);
    Person* dropPerson2Attack(int unitId, int x, int y);
    // The outline of the no-deploy area; without battle the free areas are
    // relabelled first.
    void rebuildMapArea(bool battle);
    int countBuildingNums() const;
    int countSoldierNums(int side) const;
    // Whether countBuildingNums or countSoldierNums would be above 0.
    bool hasBuildingLeft() const;
    bool hasSoldierLeft(int side) const;
    void onStopAttack();
    void chg2Win(int side);
    void onReplay();
    void onStopReplay();
    void setReplaySpeed(int speed);
    // Tick step 3 in a defence stage (waves, end test); false: the tick ends.
    bool stepDefenceStage(int ms);
    // Tick step 8 in a raid or campaign stage (end test); false: the tick ends.
    bool stepFightEnd();
    // Tick step 12, the command point: the player's commands in a raid or
    // campaign stage, the recorded ones in a replay; false: the tick ends
    // (a stopped battle, or a raid not begun, whose base waits unchanged).
    bool stepBattleCommands(int ms);
    // After the step: a replay's recorded outcomes, the battle clock.
    void endBattleStep(int ms);
    void stepReplay(int ms);
    bool isReplayPlaying() const { return m_replayPlaying; }
    // The battle state beside the simulation: commands waiting, the replay.
    const SceneBattle& battleState() const { return m_battle; }
    // A new base for a battle: no commands waiting, the clocks at 0.
    void resetBattle();
    // Called after every fixed step (tests and benchmarks watch the battle with it).
    std::function<void()> stepObserver;
    // The target-change watch around a unit's step: its target before, then
    // the change recorded in the battle log.
    struct WatchedTarget {
        bool on = false;
        FightTarget kind = FightTarget::kNone;
        int index = 0;
    };
    WatchedTarget watchTarget(const Person& unit) const;
    void recordTargetChange(const Person& unit, const WatchedTarget& before);

    // ===== fields other subsystems read and write ===========================
    engine::WeakPtr<GameWorld> gameWorld;       // the dialog host; null until it starts
    bool mapTouchEnabled = true;                // touches reach the map
    Building* curBuilding = nullptr;            // placed, moved, selected or tapped; not owned
    bool touchHeld = false;                     // a single finger is on the map
    bool shakeEnabled = true;                   // the settings dialog's screen-shake switch
    int replaySpeed = 1;                        // 1, 2 or 4
    engine::WeakPtr<UIButton> buildOkButton;    // the build-confirm buttons, registered by their form
    engine::WeakPtr<UIButton> buildCancelButton;
    int deployUnitId = 0;                       // chosen on the battle troop bar; 0 none
    bool villagersFled = false;                 // set at the first drop of a battle
    PathBudget pathBudget;                      // path searches units may still start in this step
    // Hero slots: the unit last linked to each slot, and per side the unit
    // id and hit points recorded for each slot.
    std::array<engine::WeakPtr<Person>, 7> heroSlotUnits;
    int heroSlotIds[2][7] = {};
    int heroSlotHP[2][7] = {};
    // The scene holds a base (false while one is being built).
    bool isSceneReady() const { return m_sceneReady; }
    bool isLoaded() const override { return m_sceneReady; }

private:
    PlayerScene();

    // The target loop of nextAttackBuilding and the deploy (PlayerSceneTargets.cpp).
    bool runTargetLoop(Person* unit, bool flying, bool passWall, bool setsRetargetTimer);
    void takeFoundPath(Person* unit, Building* target, bool setsRetargetTimer);
    Building* wallBefore(Person* unit, engine::Vec2& tile, const Building& target, bool endsNear, int endX, int endY);
    // Walls in the way by one of the three measures (PlayerSceneWalls.cpp).
    Building_Wall* findWallBy(Person* unit, engine::Vec2& tile, int ux, int uy, int tx, int ty, WallMeasure measure);
    // The straight-run cache of wall pieces (PlayerSceneWalls.cpp).
    std::vector<std::unique_ptr<WallLine>> m_wallLines;

    // Building the layers and the own base (PlayerScene.cpp).
    void buildLayers();
    void buildOwnBase();
    void addRecordsToScene(const std::vector<std::unique_ptr<UserBuildingInfo>>& records, bool ownBase);
    // A record's building laid down while a base is built: its timers and
    // collect icon, then put down (or refused).
    void placeLoadedBuilding(Building& building, const UserBuildingInfo& record, bool ownBase);
    void refuseOverlap(Building& building);
    // A listener destroyed while registered (its destructor calls this).
    void forgetSelectBuildingListener(SelectBuildingListener* listener);
    void dropForgottenListeners();
    // The building may not stand where it is.
    static bool isBlocked(const Building& building);
    // The world point at the middle of the screen.
    engine::Vec2 screenCentreInWorld() const;
    // A tap on a producer with something to collect.
    void collectFrom(Building& producer, const BuildingInfo& row, int sx, int sy);
    // Wall chain after a new wall was put down (PlayerSceneWallLines.cpp).
    void proposeNextWall(const Building& wall);
    // The player state buys the chain's next piece at a tile.
    void addChainWall(int id, int x, int y);
    void applyLineJoins();
    void showLineArrows();
    // Every piece of the selected line can stand where it is; with showRed
    // each piece shows its red tile while the line does not fit.
    bool lineFits(bool showRed);
    void finishLineEdit();
    // The pieces whose next level the town hall allows, and their upgrade.
    std::vector<Building*> upgradableLinePieces() const;
    void upgradeWalls(const std::vector<Building*>& pieces, int price);
    // Touch helpers (PlayerSceneTouch.cpp).
    void touchOffGrid();
    void dropMovedBuilding();
    bool dragTo(Building& building, int dx, int dy, bool lifting);
    void liftOffBuilding(Building& building, int dx, int dy);
    // The tick's steps of its own (PlayerSceneTick.cpp).
    void stepCamera(int ms);
    // False: the tick ends for this step.
    bool stepHold(int ms);
    void stepBuildings(int ms);
    void stepUnits(int ms);
    // Deaths (PlayerSceneEffects.cpp): the command of a listed unit's death;
    // false for a unit in no list.
    bool recordDeath(Person* unit);
    // Heroes (PlayerSceneHeroes.cpp): a unit that died or left no longer
    // stands for its hero slot; the placements at home and for a battle; the
    // hero tower of a building record, or null.
    void forgetHeroSlot(const Person* unit);
    void placeHeroAtHome(Building_HeroTower& tower, int slot);
    void placeHeroForBattle(Building_HeroTower& tower, int slot, bool ownCards);
    Building_HeroTower* findHeroTower(const UserBuildingInfo* record) const;
    // Building list helpers (PlayerSceneBuildings.cpp).
    // Takes the building out of the list, the wall line and its units, and
    // off the scene; the reference returned keeps it alive for the caller.
    engine::RefPtr<Building> takeOut(Building* building);
    engine::RefPtr<Building> makeBuildingObject(int id);
    // onUpdateBuilding for a record whose id changed: a new object in the old one's place.
    Building* replaceBuilding(Building& old, UserBuildingInfo& record);
    void moveHeroTower(Building_HeroTower& from, Building_HeroTower& to);
    // Every unit leaves the scene; the three lists are emptied.
    void clearUnits();
    // The cells units have reserved as their destinations, one entry each.
    std::vector<MapCell> unitDestinations() const;
    // Spawning helpers (PlayerSceneUnits.cpp).
    void prunePersons();
    // Units of sides 0 and 1 that match leave the scene and their lists.
    void removePersons(bool (*matches)(const Person&));
    void makeHousedSoldier(Person& unit, Building& housing, int offsetX, int offsetY);
    // The battle's steps (PlayerSceneBattle.cpp).
    void runPlayerCommands(int ms);
    void replayDeploy(const FightCommand& command);
    bool isPlayerSkillCast(const FightCommand& command, int ms) const;
    void forceOutcomes();
    void endReplay();
    void spawnWave();

    // The world and its layers.
    engine::RefPtr<lumen::WorldSceneNode> m_worldLayer;
    SceneBgr m_background;
    engine::Image m_tileMask;
    std::vector<engine::RefPtr<Building>> m_buildings;
    float m_scale = 1.0f;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    std::vector<engine::RefPtr<engine::Sprite>> m_placementTiles;  // footprints 2, 4, 6, 8, 10
    std::vector<engine::RefPtr<engine::Sprite>> m_wallLineTiles;
    engine::Vec2 m_worldPosAtTouch;
    engine::WeakPtr<engine::Node> m_buildUI;
    std::array<engine::RefPtr<engine::Sprite>, 4> m_moveArrows;
    engine::RefPtr<engine::Node> m_selectionMarker;
    engine::RefPtr<lumen::AniObj> m_selectionAni;
    int m_wallChainDx = 0;
    int m_wallChainDy = 0;
    int m_wallChainX = -1;
    int m_wallChainY = -1;
    bool m_sceneReady = false;
    std::vector<SelectBuildingListener*> m_selectListeners;
    bool m_broadcasting = false;
    engine::Vec2 m_touchDownPoint;
    std::vector<_TombInfo> m_tombs;
    bool m_replayPlaying = false;
    int m_replayClock = 0;
    int m_replayIndex = 0;
    SceneBattle m_battle;  // (PlayerSceneBattle.cpp)
    std::vector<engine::RefPtr<engine::Sprite>> m_areaSprites;  // y * 84 + x
    bool m_initialised = false;
    engine::RefPtr<engine::Node> m_groundLayer;
    engine::RefPtr<engine::Node> m_effectLayer;
    engine::RefPtr<engine::Sprite> m_guideSprite;
    engine::RefPtr<engine::Action> m_shakeAction;
    // Touch state.
    engine::Vec2 m_fingerOffset;
    int m_holdTimer = 0;
    bool m_holdDeploying = false;
    bool m_pinching = false;
    bool m_fingerMoved = false;
    engine::RefPtr<engine::Action> m_panInertia;  // never started
    float m_fingerDownTime = 0.0f;
    int m_waveTimer = 0;
    int m_waveCount = 0;
    std::vector<Building_Wall*> m_selectedWallLine;
    StepClock m_stepClock;
    AStar m_astar;
    MapData m_noDeployMap;
    GoldEmitter m_goldEmitter;
    OilEmitter m_oilEmitter;
    BuildingDestroyEmitter m_destroyEmitter;
    std::vector<engine::RefPtr<Projectile2>> m_projectiles;
    std::vector<engine::RefPtr<ParticleSystem>> m_particleSystems;
    // The three unit lists (PlayerSceneUnits.cpp).
    std::array<std::vector<engine::RefPtr<Person>>, kSides> m_persons;
};

}  // namespace fort
