#pragma once

#include <array>
#include <deque>
#include <string>

#include "engine/actions/FramePlayer.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "fort/object/BaseObj.h"
#include "fort/unit/PathNode.h"

class UIImgBMFont;

namespace engine {
class Action;
class ActionManager;
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace lumen {
class MapFont;
}  // namespace lumen

namespace fort {

class Building;
class PlayerScene;
struct SoldierInfo;

// One unit on the map: an attacking soldier or hero, a defender (on a tower,
// out of a barracks or a hero tower, a defence-stage wave), an idle soldier
// around its troop housing, a hero resting at its tower, or a villager.
//
// Made by PersonMgr::newPerson, then `init` once; the map scene lists it by
// side and calls `onProc` every fixed step. Its type row belongs to
// PersonMgr and outlives it. It owns its pictures, overlays and actions; it
// points at buildings and units (target, patient, home) only weakly, since
// those belong to the scene and can go first: a target that is gone reads
// null and the unit chooses again.
//
// Everything here runs inside the scene's step: the unit's actions (frame
// animations, landing, jumps, throws) run on its own action manager, which
// its `onProc` advances by the step's time, so the strike cycle that waits
// for an animation is as deterministic as the step. Randomness (idle walks,
// turns, the hit effect's scatter) comes from PlainRand, never the battle's.
// Final: the scene's unit loop then calls its operations directly.
class Person final : public BaseObj {
public:
    // Sides, fixed at construction.
    enum Side {
        kAttacker = 0,
        kDefender = 1,
        kVillager = 2,
    };
    // `state`.
    enum State {
        Transient = -1,  // for an instant while a landing re-places the unit
        Normal = 0,      // standing: idle, waiting or deciding
        Walk = 1,
        Attack = 2,      // striking, healing or waiting between strikes
        DropDown = 3,    // landing after a drop (200 ms)
        Jump = 4,        // over walls (250 ms)
        Skill = 5,       // a skill's cast animation
        Hidden = 6,      // never entered by the game
        Flip = 7,        // thrown by an explosion; dies when it lands
    };
    // `phase`.
    enum Phase {
        None = 0,
        Retarget = 1,           // choose a new target on the next step
        HomeStrollPending = 2,  // an idle housed unit waits for path budget
        WanderPending = 3,      // an idle unit waits for path budget
        Won = 4,                // the victory pose
        AttackCooldown = 5,     // between two strikes
        Fleeing = 6,            // a villager running off at ten times its speed
    };
    // `placement`.
    enum Placement {
        Free = 0,
        OnTower = 1,   // posted on a manned tower; never walks
        AtHome = 2,    // idling around its troop housing, or a hero at its tower
        Released = 3,  // taken out of the scene; ignored by every step
    };
    static constexpr int kDirections = 8;
    static constexpr int kDrawnDirections = 5;
    static constexpr int kActions = 8;

    // The row outlives the unit; so does the scene (null in tests without one).
    Person(PlayerScene* scene, const SoldierInfo& info, int side);
    ~Person() override;
    Person(const Person&) = delete;
    Person& operator=(const Person&) = delete;

    // ===== BaseObj's operations ============================================
    // Places the unit on a cell (nothing while landing or jumping).
    void setLogicPos(int x, int y) override;
    // Damage and healing, death (PersonLife.cpp).
    void chgHP(int delta, bool showNumber, bool kill) override;
    // Being thrown, dead or out of hit points. Asked several times a step
    // for every unit: inline.
    bool isEmptyHP() const override { return state == Flip || hasDied || getHP() <= 0; }
    void setHP(int hp) override;
    // The scene point shots aim at: 192 above the centre for a flier, else 42.
    engine::Vec2 getAttackPos() const override;
    void setVisible(bool visible) override;
    // The unit's step (PersonTick.cpp).
    void onProc(int ms) override;
    int getMaxHP() const override;
    // A stun (slot 11) also drops the path and the target.
    void addBuff(int slot, int value, int ms) override;
    // The row's extra sprite sheets through the scene's counted loader.
    void onLoadRes() override;
    void onFreeRes() override;
    // Placement Released; every picture leaves the scene.
    void releaseFromScene() override;

    // ===== data, construction and initialisation (Person.cpp) =============
    // Builds the pictures and places the unit at a cell in a state, with a
    // hero card's talent skill, colour and level (0 for soldiers).
    virtual void init(int id, int x, int y, int state, int talentSkill, int colour, int level);
    const SoldierInfo* getSoldierInfo() const { return soldierInfo; }
    // A hero's unit id (unit_id::isHero).
    bool isHero() const;
    // Types 102, 106, 107, 304, 307 and 308.
    bool isShootAttack() const;
    // The row's "IsFlying" above 0; false without a row.
    bool isFlying() const;
    // Defenders and villagers, or while buff 9 is on.
    bool isCanJumpWall() const;
    // The other level of the same type; another type or an id without a row changes nothing.
    void upgrade(int newId);
    // Releases every owned picture without touching the scene. (Named apart
    // from engine::Ref::release, the reference count's.)
    void releasePictures();

    // ===== pictures (PersonLook.cpp) ======================================
    // The scene point of a unit standing on cell (x, y); always 1.
    int countSceneTilePt(engine::Vec2& out, int x, int y) const;
    // Moves the picture and every overlay to a scene point; raw skips the
    // tower offset and the flier's lift (the walk moves from where it is).
    void chgScenePos(float x, float y, bool raw);
    // Enters a state and shows its picture.
    void chgState(int newState);
    // Turns and shows the picture of the current state.
    void chgDir(int dir);
    // The drawn direction of a direction for this row's "dir".
    int countDirIndex(int dir) const;
    int countDirWithLogicPos(int x0, int y0, int x1, int y1) const;
    int countDirWithScreenPos(int x0, int y0, int x1, int y1) const;
    // The explosion hop: 0.2 s, at most 20 pixels high.
    void quake();
    float getQuakeHieght() const;

    // ===== state machine and movement (PersonTick.cpp, PersonMove.cpp) ====
    // Starts the next walking step: 1 when a step started.
    int nextPath();
    void addPath(int x, int y);
    // Empties the path, reserves the own cell and walks (to nowhere).
    void clearPath();
    // Toward a unit or a one-tile building the last cell is dropped.
    void fixPath();
    void onMoveEnd();
    // Moves this unit's reservation in the scene's destination counts.
    void updateDestPosition(int x, int y);
    void clearDestPosition();
    void jump(int fromX, int fromY, int toX, int toY);
    // Thrown away from a scene point (recorded in a raid).
    void flip(float x, float y);
    // A villager runs to a cell at ten times its speed and leaves the map.
    void runaway(int x, int y);
    // The troop housing this unit belongs to was moved: it walks there.
    void onTroophousingMov(Building& building);
    void setWait();
    // The victory pose.
    void chg2Win();
    // The standing pose between two strikes.
    void chg2WaitNextAttack();
    void onProc_Normal(int ms);
    void onProc_Walk(int ms);
    void onProc_DropDown(int ms);
    void onProc_Jump(int ms);
    void onProc_Flip(int ms);

    // ===== targeting and attack (PersonAttack.cpp) ========================
    // Chooses the next target and starts toward it; false when nothing was
    // found or the unit waits for path budget.
    bool nextAttack();
    // Whether the target is in reach (a healer's patient for a healer).
    bool canAttack() const;
    // Whether the unit could hit the building, or the unit, from cell (x, y).
    bool canAttack(int x, int y, Building* building);
    bool canAttack(int x, int y, Person* enemy);
    // No wall lies between the unit and its target.
    bool canAttack_line() const;
    bool canMedical() const;
    // Switches to a nearby enemy unit when the scene finds one.
    bool findFlashEnemy(bool whileAttacking);
    // The distance at which a path search may stop short of its goal.
    int getSearchLength() const;
    // A wall was destroyed: a unit attacking a wall chooses again.
    void onDestroyWall();
    // Target changes a replay imposes.
    void chgDest_Person(Person* enemy);
    void chgDest_Building(Building* building);
    void beginAttackAni();
    void onAttackBegin();
    void beginShootAni();
    void onPreAttack();
    void onPreAttack_Boom();
    void onPreMedical();
    void onProc_Attack(int ms);
    void onProc_Attack_OnTower(int ms);
    void onProc_Medical();
    // The damage of one strike: fixDamage of "Damage" (a tower soldier's
    // share on a tower) times the strike interval in seconds.
    int countStrikeDamage();

    // ===== hit points, death and skills (PersonLife.cpp) ==================
    // A hero's death: it stays on the map, pale, and acts no more.
    void dead();
    void useSkill(int skillId);
    // A hero's automatic skill: first cast 5 s later, then every "cd".
    void setAutoSkill(int skillId);
    void onProc_AutoSkill(int ms);
    void onProc_Skill(int ms);

    // ===== the unit's record: fields the scene, buildings, skills and the
    // battle read and write (names as the design gives them) ===============
    const SoldierInfo* soldierInfo;  // the type row of unitId; owned by PersonMgr
    int unitId = 0;                  // type x 100 + level
    const int side;
    int state = Normal;
    int phase = None;
    int placement = Free;
    int direction = 3;                // 0 west, clockwise on the screen; -1 re-applies the picture
    std::deque<PathNode> path;        // cells still to walk
    PathNode stepTile;                // the cell of the current step, or the own cell
    engine::Vec2 stepDelta{-1, -1};   // scene pixels of the current step
    engine::Vec2 stepTarget{-1, -1};  // scene point of stepTile
    int stepRemainMs = 0;             // ms left of the current step; 0 or less: none
    int dropRemainMs = -1;            // landing countdown
    int idleRemainMs = -1;            // to the next idle move, or a standing unit's next choice
    int baseStepMs = 0;               // ms per cell before modifiers
    engine::Vec2 towerOffset;         // a tower soldier's offset from its cell point
    engine::Vec2 destTile{-1, -1};    // the cell reserved in the scene's destination counts
    engine::Vec2 tileOffset;          // drawing offset inside the cell
    engine::WeakPtr<BaseObj> target;  // the building or unit approached or attacked
    int attackTimerMs = 0;            // attack time gathered; each strike spends "AttackSpeed"
    int towerDamage = 0;              // a tower soldier's share of its tower's damage
    bool rangedFlag = false;          // isShootAttack; unused
    bool shotFired = false;           // the current strike's projectile has left
    float retargetTimer = -1.0f;      // seconds until the target choice runs again
    engine::WeakPtr<Person> healTarget;  // a healer's patient
    engine::Vec2 healTargetPos{-1, -1};  // the patient's centre when the path was set
    int jumpRemainMs = -1;            // a wall jump's (250) or a throw's (1000) countdown
    engine::Vec2 jumpLanding;         // the landing cell of the running jump
    int prevState = -1;               // the state before the last chgState
    bool hasDied = false;             // `dead` has run
    bool flyingShadow = false;        // the shadow is in the world layer (depth 5100)
    bool hasStruck = false;           // unused
    int autoSkill = 0;                // a hero's automatic or death skill; 0 none
    float autoSkillRemain = 0;        // seconds to the next automatic cast
    float autoSkillCd = 0;            // seconds between automatic casts; 0 none
    int warIndex = 0;                 // the running number the battle log names it by
    float quakeTime = 0;              // seconds left of the explosion hop
    int recoverLabelTime = 0;         // wall-clock second of the recovery label's refresh
    // Home and tower fields last: the battle's step seldom reads them.
    engine::Vec2 homeSpot{-1, -1};    // the cell an idle housed unit strolls around
    int attackPeriodCopy = 0;         // "AttackSpeed"; unused
    engine::WeakPtr<Building> homeBuilding;  // its troop housing or hero tower
    int homeOffsetX = 0;              // home spot = home position - offset
    int homeOffsetY = 0;
    engine::WeakPtr<Building> formerHome;  // a defending hero's tower after it left it

    // The target when it is a unit, or a building; null otherwise.
    Person* targetUnit() const;
    Building* targetBuilding() const;
    // The scene the unit stands in (null in tests without one).
    PlayerScene* getScene() const { return m_scene; }
    engine::Sprite* getBody() const { return m_body.get(); }
    engine::Sprite* getShadow() const { return m_shadow.get(); }
    // The manager the unit's actions run on; onProc advances it.
    engine::ActionManager* getActionManager() const { return m_actions.get(); }
    Progress2* getHpBar() const { return m_hpBar.get(); }
    Progress2* getSkillBar() const { return m_skillBar.get(); }

protected:
    // The body's animation stops and is let go.
    void releaseCurAction();
    // Starts an animation on the body: looped or once.
    void runAnimation(engine::Animation* animation, bool forever);

private:
    // ----- pictures (PersonLook.cpp) ---------------------------------------
    void loadFrames();
    void createOverlays(int colour, int level);
    void placeOverlays(engine::Vec2 picture, engine::Vec2 ground);
    // The picture of the current state shown again ("refresh").
    void refreshPicture();
    // The picture of the current state for a drawn direction.
    void showStatePicture(int drawn);
    void addToWorld(engine::Node* node, int z);
    void removeFromWorld(engine::Node* node);
    // ----- the step (PersonTick.cpp) ---------------------------------------
    // The retarget table: 6.5 s attackers, 0.5 s defenders, 0 villagers.
    float retargetReload() const;
    // Takes one of the step's path searches; false when none is left.
    bool takePathBudget();
    // The retarget timer of a battle; true when the step ends here.
    bool stepRetargetTimer(int ms);
    void wander();
    void strollNearHome();
    // An idle unit's rest counts down; at its end it walks, now or when the
    // path budget allows.
    void restThenWalk(int ms, void (Person::*walk)(), Phase pending);
    // The end of a landing or jump: placed on the cell, walking, the sound.
    void land(int x, int y, const std::string& sound);
    // ----- walking (PersonMove.cpp) ----------------------------------------
    bool inBattle() const;
    // The cell holds a wall piece on the scene's logic map.
    bool isWallCell(const PathNode& cell) const;
    // No path, the own cell as the step and the reservation.
    void standHere();
    // Stands and waits for the next choice, with the waiting picture.
    void standToRetarget();
    void releaseDestTile();
    // A healer keeps a straight path to a patient; false: none to heal.
    bool healerStep();
    void startStep();
    int stepMs() const;
    void goBackIntoTower(Building& tower);
    // ----- attacking (PersonAttack.cpp) ------------------------------------
    bool choosePatient();
    // The nearest unit of the own side a healer may heal, or null.
    Person* nearestPatient() const;
    // A new target in reach is struck at once (true); else the unit sets off
    // walking, its retarget timer reloaded and its path cleared.
    bool strikeOrSetOff();
    void walkStraightTo(Person& patient);
    void goForBuilding(Building& building);
    void goForPerson(Person& enemy);
    bool canAttackFrom(int x, int y, BaseObj* aim);
    void spendPathBudget();
    void strikeWhenDue();
    // ----- life (PersonLife.cpp) -------------------------------------------
    void leaveTombAndGhost();

    // What every step reads first, the two picture tables last.
    PlayerScene* const m_scene;
    engine::RefPtr<engine::ActionManager> m_actions;
    engine::RefPtr<engine::Sprite> m_body;
    // Played here rather than on the manager: every unit steps it every step.
    engine::FramePlayer m_bodyAnim;
    bool m_flipX = false;
    int m_curAnimKind = -1;  // the state whose animation runs: 0, 1, 2 or 5
    int m_curAnimDir = -1;   // drawn direction of the running looped animation
    engine::RefPtr<Progress2> m_skillBar;
    engine::RefPtr<engine::Sprite> m_shadow;
    engine::RefPtr<engine::Sprite> m_heroIcon;
    engine::RefPtr<UIImgBMFont> m_levelLabel;
    engine::RefPtr<lumen::MapFont> m_recoverLabel;
    // Per drawn direction and action: the animation (2 or more frames) and the first frame.
    std::array<std::array<engine::RefPtr<engine::Animation>, kActions>, kDrawnDirections> m_animations;
    std::array<std::array<engine::RefPtr<engine::SpriteFrame>, kActions>, kDrawnDirections> m_firstFrames;
};

}  // namespace fort
