#pragma once

#include <functional>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/sprites/Sprite.h"
#include "fort/effect/ProjectileShot.h"

namespace fort {

class BaseObj;

// Splash damage asked for on arrival: the map scene's procAOE around a
// logic cell, with the projectile's damage also as the wall damage.
struct ProjectileSplash {
    int x = 0;
    int y = 0;
    int damage = 0;
    float radius = 0;
    int side = 0;
    bool showNumber = false;
    bool quake = false;
};

// Everything that flies across the map: launched once from a scene point
// toward a target, it flies for distance / speed seconds on a straight line
// or a cubic Bezier arc, turns its picture along the path and applies its
// damage exactly once on arrival; it may then show a hit picture for a linger
// time. The map scene owns it (its projectile list), puts it on the effect
// layer, steps it and removes it once it has finished.
//
// It runs in the scene's step: onIdle advances it with the step's time, and
// its animations go through its own action manager, stepped there too.
//
// The target is held weakly: a projectile whose target is gone still lands
// at its aim point, hurts nobody there unless it splashes, and splashes
// around where the target was last seen.
class Projectile2 : public engine::Sprite {
public:
    using SplashHandler = std::function<void(const ProjectileSplash&)>;

    // An empty projectile, autoreleased; shoot2Obj sets up its one shot.
    static Projectile2* create();
    bool init() override;

    // Sets up the shot from scene point (x, y) at the target (required);
    // splash damage goes to `splash`. Called once, right after create.
    void shoot2Obj(const ProjectileShot& shot, int x, int y, BaseObj* target, SplashHandler splash);

    // One step of dt seconds.
    void onIdle(float dt);
    // The offset from the launch point of the path point for the time flown.
    void countPos(engine::Vec2& out) const;
    // Turns the picture from point 0 toward point 1.
    void procDir(float x0, float y0, float x1, float y1);

    // Dropped by an owner, or arrived and done lingering.
    bool isFinished() const { return m_released || m_elapsed >= m_flightTime + m_shot.lingerTime; }
    // Arrived and still held.
    bool isEndState() const { return !m_released && m_elapsed >= m_flightTime; }

    // The owners' shared flag: whichever drops the projectile first sets it.
    bool isReleased() const { return m_released; }
    void setReleased() { m_released = true; }

    BaseObj* target() const { return m_target.get(); }
    engine::Vec2 startPos() const { return m_startPos; }
    engine::Vec2 aimPos() const { return m_aimPos; }
    float flightTime() const { return m_flightTime; }
    float elapsed() const { return m_elapsed; }
    float startDelay() const { return m_startDelay; }
    bool hasArrived() const { return m_arrived; }
    bool isStraight() const { return m_straight; }
    float lastDir() const { return m_lastDir; }
    const std::string& boomName() const { return m_boomName; }
    int boomFrames() const { return m_boomFrames; }
    bool isShake() const { return m_shake; }
    const ProjectileShot& shot() const { return m_shot; }

private:
    void showPicture();
    void arrive();
    void applyDamage();
    void showHitPicture();
    bool fliesStraight() const;
    int distance() const;
    // The path's fixed figures, worked out once the shot is set up.
    void planPath();

    ProjectileShot m_shot;
    SplashHandler m_splash;
    engine::WeakPtr<BaseObj> m_target;
    engine::Vec2 m_targetCentre;  // the target's logic centre when last seen
    engine::Vec2 m_startPos;
    engine::Vec2 m_aimPos;
    float m_flightTime = 0;
    float m_elapsed = 0;
    float m_startDelay = 0;
    float m_lastDir = 0;
    // The path from the launch point: its end and, for an arc, the second
    // control point (the first is the launch point).
    bool m_flightStraight = true;
    engine::Vec2 m_pathEnd;
    engine::Vec2 m_pathControl;
    std::string m_boomName;
    int m_boomFrames = 0;
    bool m_shake = false;
    bool m_straight = false;
    bool m_arrived = false;
    bool m_hitShown = false;
    bool m_released = false;
    engine::RefPtr<engine::ActionManager> m_actions;
};

}  // namespace fort
