// The scene's side of projectiles: listed when launched, advanced by the
// step, swept once finished, dropped in flight when the battle ends.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "fort/effect/Projectile2.h"
#include "fort/object/BaseObj.h"
#include "fort/scene/PlayerScene.h"
#include "support/EngineTest.h"

namespace {

class Mark : public fort::BaseObj {
public:
    explicit Mark(engine::Vec2 attackPos) : BaseObj(kUnit), m_attackPos(attackPos) { setHP(1000); }
    int getMaxHP() const override { return 1000; }
    engine::Vec2 getAttackPos() const override { return m_attackPos; }

private:
    engine::Vec2 m_attackPos;
};

class SceneProjectiles : public testing_support::EngineTest {
protected:
    ~SceneProjectiles() override { fort::PlayerScene::destroySingleton(); }

    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
};

fort::ProjectileShot shotOf(float speed, float linger = 0) {
    fort::ProjectileShot shot;
    shot.name = "jian02";
    shot.speed = speed;
    shot.damage = 40;
    shot.lingerTime = linger;
    return shot;
}

TEST_F(SceneProjectiles, ShotsAdvanceInTheStepAndGoOnceFinished) {
    engine::RefPtr<Mark> near = new Mark({100 - 28, -21});
    engine::RefPtr<Mark> far = new Mark({400 - 28, -21});
    near->release();
    far->release();
    // 100 px and 400 px at 1000 px/s: 0.1 s and 0.4 s, 7 and 25 steps of 16 ms.
    scene.addProjectile2(shotOf(1000), 0, 0, near.get());
    scene.addProjectile2(shotOf(1000), 0, 0, far.get());
    ASSERT_EQ(scene.projectiles().size(), 2u);
    for (int step = 1; step <= 7; ++step) {
        scene.sweepProjectiles(fort::PlayerScene::kStepMs);
    }
    EXPECT_EQ(near->getHP(), 960);
    EXPECT_EQ(scene.projectiles().size(), 1u);  // no linger: gone in the step it arrived
    scene.onWarEnd();                              // the other is still in the air
    EXPECT_TRUE(scene.projectiles().empty());
    for (int step = 0; step < 40; ++step) {
        scene.sweepProjectiles(fort::PlayerScene::kStepMs);
    }
    EXPECT_EQ(far->getHP(), 1000);
}

TEST_F(SceneProjectiles, AnArrivedShotLingersThroughTheBattlesEnd) {
    engine::RefPtr<Mark> mark = new Mark({100 - 28, -21});
    mark->release();
    scene.addProjectile2(shotOf(1000, 0.5f), 0, 0, mark.get());
    for (int step = 0; step < 7; ++step) {
        scene.sweepProjectiles(fort::PlayerScene::kStepMs);
    }
    scene.onWarEnd();
    ASSERT_EQ(scene.projectiles().size(), 1u);
    engine::RefPtr<fort::Projectile2> lingering = scene.projectiles().front();
    for (int step = 0; step < 32; ++step) {  // 0.512 s of linger, the arrival step's 12 ms included
        scene.sweepProjectiles(fort::PlayerScene::kStepMs);
    }
    EXPECT_TRUE(scene.projectiles().empty());
    EXPECT_TRUE(lingering->isReleased());
}

}  // namespace
