#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "fort/effect/Projectile2.h"
#include "fort/object/BaseObj.h"
#include "support/LogCapture.h"
#include "support/ScopedAudio.h"

namespace {

constexpr float kStep = 0.016f;

// A fighting object aimed at from a chosen scene point; it records the hit
// point changes asked of it.
class Target : public fort::BaseObj {
public:
    static Target* make(int objType, engine::Vec2 attackPos, int hp = 100) {
        Target* target = new Target(objType);
        target->m_attackPos = attackPos;
        target->setHP(hp);
        target->autorelease();
        return target;
    }
    int getMaxHP() const override { return 100; }
    engine::Vec2 getAttackPos() const override { return m_attackPos; }
    void chgHP(int delta, bool showNumber, bool kill) override {
        changes.push_back(delta);
        shown = showNumber;
        (void)kill;
        m_hp += delta;
    }
    void place(int x, int y) {
        setLogicWidth(1);
        setLogicPos(x, y);
    }
    std::vector<int> changes;
    bool shown = false;

private:
    explicit Target(int objType) : BaseObj(objType) {}
    engine::Vec2 m_attackPos;
};

// A shot from (0, 0) at a target whose attack point is `aim` less the
// (28, 21) every shot adds.
fort::ProjectileShot arrow(float speed = 1000) {
    fort::ProjectileShot shot;
    shot.name = "jian02";
    shot.speed = speed;
    shot.arcFactor = 0.01f;
    shot.damage = 150.7f;
    return shot;
}

class ProjectileTest : public effect_fixture::EffectTest {
protected:
    fort::Projectile2* launch(const fort::ProjectileShot& shot, fort::BaseObj* target, int x = 0, int y = 0) {
        fort::Projectile2* projectile = fort::Projectile2::create();
        projectile->shoot2Obj(shot, x, y, target, [this](const fort::ProjectileSplash& splash) { splashes.push_back(splash); });
        layer->addChild(projectile, 5201);
        return projectile;
    }
    // Steps until the projectile arrives; the number of steps it took.
    int fly(fort::Projectile2& projectile, int limit = 1000) {
        for (int step = 1; step <= limit; ++step) {
            projectile.onIdle(kStep);
            if (projectile.hasArrived()) {
                return step;
            }
        }
        return -1;
    }
    std::vector<fort::ProjectileSplash> splashes;
    engine::ManualClock clock;
    engine::ScopedClock useClock{clock};
    testing_support::ScopedAudio audio;
};

TEST_F(ProjectileTest, FlightTimeIsTheWholePixelDistanceOverTheSpeed) {
    struct Case {
        const char* what;
        engine::Vec2 attackPos;
        float speed;
        float flightTime;
        int steps;  // 16 ms steps to arrival
    };
    const Case cases[] = {
        // (300, 400) after the offset: 500 pixels at 1000 per second.
        {"500 px at 1000", {272, 379}, 1000, 0.5f, 32},
        // 500.9 pixels truncate to 500.
        {"a fraction is dropped", {272.9f, 379.5f}, 1000, 0.5f, 32},
        {"2000 per second", {272, 379}, 2000, 0.25f, 16},
        // The aim point is the launch point: it arrives in its first step.
        {"no distance", {-28, -21}, 1000, 0.0f, 1},
    };
    for (const Case& c : cases) {
        engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, c.attackPos);
        engine::RefPtr<fort::Projectile2> shot = launch(arrow(c.speed), target.get());
        EXPECT_FLOAT_EQ(shot->flightTime(), c.flightTime) << c.what;
        EXPECT_EQ(fly(*shot), c.steps) << c.what;
        EXPECT_EQ(target->changes, std::vector<int>{-150}) << c.what;
    }
    // No movement and no turn when there is nowhere to go.
    engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, {-28, -21});
    engine::RefPtr<fort::Projectile2> still = launch(arrow(), target.get(), 0, 0);
    fly(*still);
    EXPECT_EQ(still->position(), engine::Vec2(0, 0));
    EXPECT_EQ(still->rotation(), 0.0f);
}

TEST_F(ProjectileTest, DamageLandsOnceAndTheShotLingersBeforeItIsFinished) {
    engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, {272, 379});
    fort::ProjectileShot shot = arrow();
    shot.lingerTime = 0.1f;
    engine::RefPtr<fort::Projectile2> projectile = launch(shot, target.get());
    EXPECT_EQ(fly(*projectile), 32);  // 0.512 s
    EXPECT_TRUE(projectile->isEndState());
    EXPECT_FALSE(projectile->isFinished());
    for (int step = 0; step < 5; ++step) {
        projectile->onIdle(kStep);
    }
    EXPECT_FALSE(projectile->isFinished());  // 0.592 s < 0.6 s
    projectile->onIdle(kStep);
    EXPECT_TRUE(projectile->isFinished());
    EXPECT_EQ(target->changes, std::vector<int>{-150});
    projectile->setReleased();
    EXPECT_FALSE(projectile->isEndState());
}

TEST_F(ProjectileTest, ShortShotsFlyStraightAndLongOnesArcUnlessTheyMayNot) {
    struct Case {
        const char* what;
        float dx;  // the aim point lies dx pixels to the right, level with the launch
        bool arcAlways, vertical, forceStraight;
        bool straight;
    };
    const Case cases[] = {
        {"499 px", 499, false, false, false, true},
        {"500 px", 500, false, false, false, false},
        {"arcs always", 100, true, false, false, false},
        {"forced straight", 800, true, false, true, true},
        {"vertical", 800, true, true, false, true},
    };
    for (const Case& c : cases) {
        engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, {c.dx - 28, -21});
        fort::ProjectileShot shot = arrow();
        shot.arcFactor = 0.5f;
        shot.arcAlways = c.arcAlways;
        shot.vertical = c.vertical;
        shot.forceStraight = c.forceStraight;
        engine::RefPtr<fort::Projectile2> projectile = launch(shot, target.get());
        for (int i = 0; i < 3; ++i) {
            projectile->onIdle(kStep);
        }
        // On the line from the launch to the aim point, or above it on the arc.
        const engine::Vec2 at = projectile->position();
        const engine::Vec2 aim = projectile->aimPos();
        const bool onLine = std::fabs(at.x * aim.y - at.y * aim.x) < 1e-2f * aim.length();
        EXPECT_EQ(onLine, c.straight) << c.what;
    }
    // A vertical shot falls to the attack point's height straight below its start.
    engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, {500, -300});
    fort::ProjectileShot shot = arrow();
    shot.vertical = true;
    engine::RefPtr<fort::Projectile2> drop = launch(shot, target.get(), 40, 0);
    EXPECT_EQ(drop->aimPos(), engine::Vec2(40, -300));
}

TEST_F(ProjectileTest, TheArcPeaksTwoThirdsThroughAtFourNinthsOfItsControlHeight) {
    // Level ends 600 px apart with an arc factor of 0.5: the control point is
    // 300 px high, 30 % across; at t = 2/3 the shot is 4/9 of that up.
    engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, {600 - 28, -21});
    fort::ProjectileShot shot = arrow(600);
    shot.arcFactor = 0.5f;
    engine::RefPtr<fort::Projectile2> projectile = launch(shot, target.get());
    ASSERT_FLOAT_EQ(projectile->flightTime(), 1.0f);
    float highest = 0;
    for (int step = 0; step < 62; ++step) {
        projectile->onIdle(kStep);
        highest = std::max(highest, projectile->position().y);
    }
    EXPECT_NEAR(highest, 300.0f * 4 / 9, 0.5f);
    engine::Vec2 at;
    projectile->countPos(at);  // t = 0.992: x = 3t^2(1-t) 180 + t^3 600
    const float t = 62 * kStep;
    EXPECT_NEAR(at.x, 3 * t * t * (1 - t) * 180 + t * t * t * 600, 1e-2);
}

TEST_F(ProjectileTest, AStartDelayKeepsTheShotHiddenAndTheRestOfItsFrameCountsAsFlight) {
    engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, {400 - 28, -21});
    fort::ProjectileShot shot = arrow(1500);
    shot.startDelay = 0.5f;
    engine::RefPtr<fort::Projectile2> projectile = launch(shot, target.get());
    EXPECT_FALSE(projectile->isVisible());
    for (int step = 0; step < 31; ++step) {  // 0.496 s
        projectile->onIdle(kStep);
    }
    EXPECT_FALSE(projectile->isVisible());
    EXPECT_EQ(projectile->position(), engine::Vec2(0, 0));
    EXPECT_EQ(projectile->elapsed(), 0.0f);
    projectile->onIdle(kStep);  // the delay ends 4 ms in: 12 ms of flight
    EXPECT_TRUE(projectile->isVisible());
    EXPECT_NEAR(projectile->elapsed(), 0.012f, 1e-5);
    EXPECT_NEAR(projectile->position().x, 400 * 0.012f / (400 / 1500.0f), 0.01f);
}

TEST_F(ProjectileTest, AShotAtADeadOrVanishedTargetHurtsNobodyButStillSounds) {
    roots.assets().write("hit.mp3", std::string("sound"));
    fort::ProjectileShot shot = arrow();
    shot.hitSound = "hit.mp3";
    engine::RefPtr<Target> dead = Target::make(fort::BaseObj::kUnit, {272, 379}, 0);
    engine::RefPtr<fort::Projectile2> atDead = launch(shot, dead.get());
    EXPECT_EQ(fly(*atDead), 32);
    EXPECT_TRUE(dead->changes.empty());
    EXPECT_EQ(audio.recorder().playedEffects(), std::vector<std::string>{"hit.mp3"});

    Target* vanishing = Target::make(fort::BaseObj::kUnit, {272, 379});
    engine::RefPtr<fort::Projectile2> atGone = launch(shot, vanishing);
    drain();  // the target's last reference goes
    EXPECT_EQ(atGone->target(), nullptr);
    EXPECT_EQ(fly(*atGone), 32);  // it still lands where it was aimed, on time
}

TEST_F(ProjectileTest, SplashGoesToTheSceneAroundWhereTheTargetWasLastSeen) {
    fort::ProjectileShot shell;
    shell.name = "bomb005_";
    shell.frames = 6;
    shell.speed = 500;
    shell.arcFactor = 1.5f;
    shell.boomName = "boom001";
    shell.boomFrames = 25;
    shell.shake = true;
    shell.splash = true;
    shell.damage = 75.9f;
    shell.splashRadius = 1.5f;
    shell.showNumber = true;

    engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, {472, -21});
    target->place(30, 40);
    engine::RefPtr<fort::Projectile2> projectile = launch(shell, target.get());
    EXPECT_TRUE(projectile->isFrameDisplayed(frame("bomb005_001")));
    director().step(1.0f);  // the engine's own timers do not move it
    EXPECT_TRUE(projectile->isFrameDisplayed(frame("bomb005_001")));
    projectile->onIdle(kStep);
    target->place(31, 42);  // it walks on, then it is gone
    projectile->onIdle(kStep);
    target.reset();
    ASSERT_EQ(projectile->target(), nullptr);
    for (int step = 0; step < 6; ++step) {  // 0.128 s: the second of its 0.12 s frames
        projectile->onIdle(kStep);
    }
    EXPECT_TRUE(projectile->isFrameDisplayed(frame("bomb005_002")));
    fly(*projectile);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0].x, 31);
    EXPECT_EQ(splashes[0].y, 42);
    EXPECT_EQ(splashes[0].damage, 75);
    EXPECT_EQ(splashes[0].radius, 1.5f);
    EXPECT_EQ(splashes[0].side, 0);
    EXPECT_TRUE(splashes[0].showNumber);
    EXPECT_TRUE(splashes[0].quake);  // the shake of a shot with a boom makes the hit units hop
    EXPECT_EQ(projectile->boomName(), "boom001");
    EXPECT_TRUE(projectile->isShake());

    // Without a boom there is no shake, and so no hop.
    shell.boomName.clear();
    engine::RefPtr<Target> other = Target::make(fort::BaseObj::kUnit, {100, 0});
    engine::RefPtr<fort::Projectile2> quiet = launch(shell, other.get());
    fly(*quiet);
    ASSERT_EQ(splashes.size(), 2u);
    EXPECT_FALSE(splashes[1].quake);
    EXPECT_FALSE(quiet->isShake());
}

TEST_F(ProjectileTest, AHitImageStaysOnABuildingUntilTheShotIsFinished) {
    fort::ProjectileShot shot = arrow();
    shot.hitImage = "arrowhit";
    shot.lingerTime = 0.032f;
    engine::RefPtr<Target> building = Target::make(fort::BaseObj::kBuilding, {100, 0});
    engine::RefPtr<Target> unit = Target::make(fort::BaseObj::kUnit, {100, 0});
    engine::RefPtr<fort::Projectile2> atBuilding = launch(shot, building.get());
    engine::RefPtr<fort::Projectile2> atUnit = launch(shot, unit.get());
    fly(*atBuilding);
    fly(*atUnit);
    EXPECT_TRUE(atBuilding->isFrameDisplayed(frame("arrowhit")));
    EXPECT_TRUE(atUnit->isFrameDisplayed(frame("arrowhit")));
    EXPECT_EQ(building->projectileCount(), 1);
    EXPECT_EQ(unit->projectileCount(), 0);

    building->onProcProjectile2(16);
    EXPECT_EQ(building->projectileCount(), 1);  // still lingering
    atBuilding->setReleased();                  // the scene dropped it first
    building->onProcProjectile2(16);
    EXPECT_EQ(building->projectileCount(), 0);
}

TEST_F(ProjectileTest, ThePictureTurnsAlongThePath) {
    struct Case {
        float x1, y1, degrees;
    };
    const Case cases[] = {{0, 10, 0}, {10, 0, 90}, {-10, 0, -90}, {0, -10, 180}, {10, 10, 45}, {10, -10, 135},
                          {-10, -10, 225}, {-10, 10, -45}};
    engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, {100, 0});
    engine::RefPtr<fort::Projectile2> projectile = launch(arrow(), target.get());
    for (const Case& c : cases) {
        const float before = projectile->lastDir();
        projectile->procDir(0, 0, c.x1, c.y1);
        EXPECT_NEAR(projectile->rotation(), c.degrees, 1e-3) << c.x1 << "," << c.y1;
        // An angle of 0 is turned to but not kept as the last direction.
        EXPECT_NEAR(projectile->lastDir(), c.degrees == 0 ? before : c.degrees, 1e-3);
    }
    projectile->procDir(0, 0, 0.5f, 0.9f);  // less than a pixel: no turn
    EXPECT_NEAR(projectile->rotation(), -45, 1e-3);
}

// The turn for a whole-pixel move as plainly written: 0 along +y, 90 along +x.
float plainTurn(float dx, float dy) {
    if (dy == 0) {
        return dx > 0 ? 90.0f : -90.0f;
    }
    if (dx == 0) {
        return dy > 0 ? 0.0f : 180.0f;
    }
    const float angle = std::atan(dx / dy) * 57.29578f;
    return dy < 0 ? angle + 180 : angle;
}

// Turns of small moves are looked up, not worked out: every step must still
// face exactly as its own move says, for slow arcs and for fast shots whose
// steps move farther than the looked-up moves reach.
TEST_F(ProjectileTest, EachStepFacesItsOwnMove) {
    struct Case {
        float speed;
        float arcFactor;
        engine::Vec2 aim;
    };
    const Case cases[] = {{300, 0.4f, {650, -300}}, {300, 0.4f, {-650, 300}}, {5000, 0, {-2600, 2100}}};
    for (const Case& c : cases) {
        fort::ProjectileShot shot = arrow(c.speed);
        shot.arcFactor = c.arcFactor;
        engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, c.aim);
        engine::RefPtr<fort::Projectile2> projectile = launch(shot, target.get());
        int turned = 0;
        for (int step = 0; step < 1000; ++step) {
            const engine::Vec2 from = projectile->position();
            projectile->onIdle(kStep);
            if (projectile->hasArrived()) {
                break;
            }
            const engine::Vec2 to = projectile->position();
            const float dx = std::trunc(to.x - from.x);
            const float dy = std::trunc(to.y - from.y);
            if (dx != 0 || dy != 0) {
                ASSERT_EQ(plainTurn(dx, dy), projectile->rotation()) << c.aim.x << " step " << step;
                ++turned;
            }
        }
        EXPECT_GT(turned, 4) << c.aim.x;
    }
}

TEST_F(ProjectileTest, MissingPicturesAreReportedAndTheShotStillFlies) {
    testing_support::LogCapture log;
    engine::RefPtr<Target> target = Target::make(fort::BaseObj::kUnit, {100, 0}, 1000);
    fort::ProjectileShot shot = arrow();
    shot.name = "nosuch";
    engine::RefPtr<fort::Projectile2> single = launch(shot, target.get());
    EXPECT_TRUE(log.contains("Projectile2::shoot2Person no img!")) << log.text();
    shot.frames = 3;
    engine::RefPtr<fort::Projectile2> animated = launch(shot, target.get());
    EXPECT_TRUE(log.contains("Projectile2 no frame")) << log.text();
    EXPECT_GT(fly(*single), 0);
    EXPECT_GT(fly(*animated), 0);
    EXPECT_EQ(target->changes.size(), 2u);
}

}  // namespace
