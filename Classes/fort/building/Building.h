#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "fort/object/BaseObj.h"
#include "fort/table/BuildingIds.h"

class UIImgBMFont;

namespace engine {
class Action;
class ActionManager;
class Node;
class Sprite;
}  // namespace engine

namespace lumen {
class AniObj;
class MapFont2;
}  // namespace lumen

namespace fort {

struct BarrackInfo;
struct BuildingInfo;
struct UserBuildingInfo;
class BuildingScene;
class ParticleSystem;
class Progress2;

// A building on the map: the object the map scene shows for one building
// record (or for a base being raided, visited or replayed). Its table row is
// shared and owned by BuildingMgr; the record belongs to the player state.
// The footprint is a square of logicWidth cells whose largest corner is the
// logic position. Made by BuildingMgr::newBuilding, then `init`; the scene
// holds a reference and drives it: onProc every step, selection, placing and
// moving; releaseFromScene before it drops it.
class Building : public BaseObj {
public:
    // Object kinds set by the classes' constructors (not the id's type number).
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
    // Placement states.
    enum PlaceState {
        kPlaced = 0,
        kNew = 1,       // a new building being placed
        kMoving = 2,
        kSelected = 3,  // stored as given; nothing else is tied to it
    };
    // Depths in the world layer.
    static constexpr int kSelectedZ = 5100;
    static constexpr int kOverlayZ = 10201;

    // The row outlives the object; the scene outlives it too.
    Building(BuildingScene* scene, const BuildingInfo& info);
    ~Building() override;

    // ----- BaseObj's operations --------------------------------------------
    // Places the overlays and the kind's sprites for a logic position, and
    // re-runs the placement test while placing or moving.
    void setLogicPos(int x, int y) override;
    // Damage, loot and destruction (BuildingDamage.cpp).
    void chgHP(int delta, bool showNumber, bool kill) override;
    // The countdown, the harvest counter, the fence workers (BuildingTime.cpp).
    void onProc(int ms) override;
    int getMaxHP() const override;
    // The row's sprite sheets through the scene's reference-counted loader.
    void onLoadRes() override;
    void onFreeRes() override;
    // Removes every picture, bar and effect from the scene; the object stays.
    void releaseFromScene() override;

    // ----- the building's own virtual operations ----------------------------
    // Sets the building up at a logic position: the kind's sprites first, then
    // the ground tile, labels, bars and effect nodes, then setLogicPos.
    virtual void init(int id, int x, int y);
    // The scene point where the kind's main sprite stands for position (x, y).
    virtual bool countSceneBuildingPt(engine::Vec2& point, int x, int y);
    // Puts the building's sprites at a depth of the world layer.
    virtual void reorder(int z);
    // Ends placing or moving: false (nothing changed) while the spot is taken;
    // a new building starts its countdown, a moved one posts its move.
    virtual bool buildOK();
    // The selection look: the name shows while selected.
    virtual void chgSelMode(bool selected);
    // The footprint diamond in scene pixels: 56 and 42 per cell.
    virtual int getWidth() const;
    virtual int getHeight() const;
    // Refreshes the countdown text and bar.
    virtual void onUpdateTime();
    // Construction or upgrade finished: the pre-building goes, "bupgrade" plays.
    virtual void onBuildingEnd();
    // The kind's hit shake; nothing in the base.
    virtual void setBeAttackMode() {}
    // Redraws after the player state changed the record; nothing in the base.
    virtual void onRefurbish() {}
    // The fence was shown (true) or hidden; kinds swap their sprites.
    virtual void onBuilding(bool underConstruction) { (void)underConstruction; }

    // ----- footprint and depth ----------------------------------------------
    // The left corner of the footprint's bounding box in scene pixels, where
    // the ground tile and the overlays are laid out.
    bool countSceneTilePt(engine::Vec2& point, int x, int y) const;
    // Whether a cell lies in the footprint; wide grows a selected 1 x 1-tile
    // building by one cell on every side.
    bool isIn(int x, int y, bool wide) const;
    // Whether the square of `size` cells with largest corner (x, y) shares a
    // cell with the footprint.
    bool isOverlap(int x, int y, int size) const;
    // Squared distance from a cell to the truncated centre.
    int countDistance(int x, int y) const;
    // The depth from the centre, or 5100 while selected (unless forced).
    void reorderMe(bool force);
    // The depth of a building whose centre is (cx, cy).
    static int depthOf(engine::Vec2 center);

    // ----- placing and moving -----------------------------------------------
    void chgState(int state);
    // Shows the red tile where the footprint is blocked; a new building also
    // moves the confirm buttons.
    void buildTest();
    bool canBuild() const;
    // True while no red tile is shown.
    bool canBuildEx() const { return blockTile == nullptr; }
    // Obstacles stay where they are.
    bool canMove() const;
    // The selection bounce on one of the kind's sprites; the action run, or
    // null without a sprite.
    static engine::Action* setUpDownAction(engine::Sprite* sprite, bool centred);

    // ----- countdowns, fence and icons (BuildingTime.cpp, BuildingIcons.cpp)
    // Sets the countdown shown; a running job under construction shows the
    // fence; halted shows the full sign and hides the bars; (0, 0, false)
    // removes the display.
    void setTime(int total, int remain, bool halted);
    void showFence(bool show);
    bool isFenceVisible() const;
    void addFenceAni();
    void clearFenceAni();
    void showPreBuilding();
    // Something to collect: 30 s since the last harvest and one whole unit.
    bool hasNewRes() const;
    // Produced since the last harvest, capped at the row's capacity.
    int countRes() const;
    void showResTitle();
    void hideResTitle();
    // The status icons over barracks, laboratory and troop housing.
    void onProcIconEx();
    void chgIconEx(const std::string& frameName);
    // The small icon beside the countdown bar; empty hides it.
    void setIcon(const std::string& frameName);

    // ----- damage, destruction, loot (BuildingDamage.cpp, BuildingLoot.cpp) -
    void showDestroy();
    // The hit shake of one sprite; retained as hitAction until done.
    void setBeAttackAni(engine::Sprite* sprite, bool unused1, bool unused2);
    // Loot bursts from the centre through the scene's emitters.
    void shootGold(int count);
    void shootOil(int count);
    // The "attacktarget" marker over the building attackers were sent to.
    void setAttackTargetAni();
    // What a defence shoots at: 0 ground, 1 air, 2 both, 3 heroes.
    int countAttackMode() const;

    // ----- questions ---------------------------------------------------------
    bool isAttackBuilding() const;
    // Gold mine, grain field and their storages.
    bool isResourceBuilding() const;
    bool isObstacle() const { return building_id::isObstacle(buildingId); }
    // The player state's training queue of the record's barracks index, or null.
    BarrackInfo* getBarrackInfo() const;
    const BuildingInfo& getBuildingInfo() const { return *buildInfo; }
    BuildingScene* getScene() const { return m_scene; }
    // Overlays, for the scene and tests to look at (null when not made).
    engine::Sprite* getRuins() const { return m_ruins.get(); }
    Progress2* getHpBar() const { return m_buildingHpBar.get(); }
    Progress2* getTimeBar() const { return m_timeBar.get(); }
    lumen::MapFont2* getTimeLabel() const { return m_timeLabel.get(); }
    engine::Sprite* getTitleIcon() const { return m_titleIcon.get(); }
    const std::string& getTitleIconName() const { return m_titleIconName; }
    engine::Sprite* getSideIcon() const { return m_sideIcon.get(); }
    engine::Sprite* getFence() const { return m_fence.get(); }
    engine::Action* getHitAction() const { return m_hitAction.get(); }
    // Runs the actions of the building's own pictures (selection flash,
    // bounce, hit shake): stepped by onProc with the scene's step time, so
    // nothing of the building moves on engine timers.
    engine::ActionManager* getActionManager() const { return m_actions.get(); }

    // Drops every retained picture without touching the scene. (Not named
    // `release`: that is the engine reference count's.)
    void dropPictures();

    // ----- fields the map scene and the player state read or write ----------
    int kind = kNormal;
    int buildingId = 0;                    // the row's id: type x 100 + level
    const BuildingInfo* buildInfo = nullptr;
    UserBuildingInfo* record = nullptr;    // set by the map scene; may be null
    int sceneIndex = 0;                    // the running number the battle log names
    int placeState = kPlaced;
    bool dragging = false;                 // the scene's drag bookkeeping
    int dragOriginX = 0;
    int dragOriginY = 0;
    bool dragMoved = false;
    int savedX = 0;                        // position given to init or where a move began
    int savedY = 0;
    int totalSecs = 0;                     // countdown total and remaining seconds
    int remainSecs = 0;
    int harvestSecs = -1;                  // seconds produced since the harvest; -1 not counting
    bool obstacleCleared = false;          // an obstacle's countdown ended: the scene deletes it
    engine::Sprite* blockTile = nullptr;   // the scene's red tile shown while blocked; not owned

protected:
    // A drop that succeeded: the red tile goes and the record takes the position.
    void settleHere();
    // The running job is over: the player state finishes the building.
    void endJob();

    // What onProc reads every step, side by side: a step touches few cache lines of each building.
    engine::RefPtr<engine::ActionManager> m_actions;
    engine::RefPtr<engine::Action> m_hitAction;
    engine::RefPtr<ParticleSystem> m_goldBurst;  // stepped by onProc
    engine::RefPtr<ParticleSystem> m_oilBurst;
    engine::RefPtr<engine::Sprite> m_titleIcon;
    int m_countdownMs = 0;
    int m_harvestMs = 0;
    float m_fenceWorkerDelay = 0.0f;

    BuildingScene* m_scene = nullptr;
    engine::RefPtr<engine::Sprite> m_tileSprite;
    engine::RefPtr<lumen::MapFont2> m_timeLabel;  // outside battles only
    engine::RefPtr<Progress2> m_timeBar;          // outside battles only
    engine::RefPtr<engine::Sprite> m_fence;
    engine::RefPtr<Progress2> m_buildingHpBar;
    engine::RefPtr<engine::Sprite> m_ruins;
    engine::RefPtr<engine::Sprite> m_preBuilding;
    bool m_preBuildingShown = false;  // the pre-building stands in for the kind's sprite
    engine::RefPtr<engine::Sprite> m_sideIcon;
    engine::WeakPtr<lumen::AniObj> m_targetMarker;
    bool m_titleFull = false;
    std::string m_titleIconName;
    std::array<engine::WeakPtr<lumen::AniObj>, 3> m_fenceWorkers;
    engine::RefPtr<UIImgBMFont> m_troopLabel;
    int m_troopCount = 0;
    int m_troopCapacity = 0;
};

}  // namespace fort
