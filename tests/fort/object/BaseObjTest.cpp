// The fighting-object base: buff timers, talents, the damage, speed and
// hit-point modifiers and their bounds.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "fort/battle/RandMgr.h"
#include "fort/object/BaseObj.h"
#include "fort/state/LogicInfo.h"
#include "support/EngineTest.h"

namespace {

// A fighting object with a fixed maximum.
class Dummy : public fort::BaseObj {
public:
    explicit Dummy(int maxHp) : BaseObj(kUnit), m_maxHp(maxHp) { m_hp = maxHp; }
    int getMaxHP() const override { return m_maxHp; }
    void setWidth(int width) { m_logicWidth = width; }

private:
    int m_maxHp;
};

class BaseObjTest : public testing_support::EngineTest {
protected:
    BaseObjTest() { fort::RandMgr::getSingleton().initRandWar(); }
    ~BaseObjTest() override { fort::LogicInfo::destroySingleton(); }
};

TEST_F(BaseObjTest, ABuffIsReplacedOnlyByAStrongerOrLongerOneAndRunsOutInTheTickItReachesZero) {
    Dummy obj(1000);
    obj.addBuff(fort::Slot::DamageAdd, 50, 1000);
    obj.chgHP(0, false, false);
    obj.addBuff(fort::Slot::DamageAdd, 50, 800);  // same value, shorter: ignored
    EXPECT_EQ(obj.buff(fort::Slot::DamageAdd).remainMs, 1000);
    obj.addBuff(fort::Slot::DamageAdd, 50, 1200);  // longer: replaces
    EXPECT_EQ(obj.buff(fort::Slot::DamageAdd).remainMs, 1200);
    obj.onProc(1200);  // reaches exactly 0
    EXPECT_EQ(obj.buff(fort::Slot::DamageAdd).value, 0);
    obj.addBuff(fort::Slot::DamageAdd, 20, 0);  // 0 ms never runs down
    obj.onProc(100000);
    EXPECT_EQ(obj.buff(fort::Slot::DamageAdd).value, 20);

    // Rage gathers the damage taken while it is on; a new buff starts its tally afresh.
    obj.addBuff(fort::Slot::Rage, 2, 5000);
    obj.chgHP(-30, false, false);
    EXPECT_EQ(obj.buff(fort::Slot::Rage).accum, 30);
    obj.addBuff(fort::Slot::Rage, 3, 5000);
    EXPECT_EQ(obj.buff(fort::Slot::Rage).accum, 0);

    // Slots from data outside 0 to 19 are refused.
    obj.addBuff(20, 1, 100);
    obj.addBuff(-1, 1, 100);
    obj.addTalent(25, 1, 1);
    obj.removeTalent(-3);
}

TEST_F(BaseObjTest, BuffsInEverySlotRunDownAsAPlainCountdownOfEachSlotWould) {
    // The step visits only the slots that run down; a plain model that
    // counts down every slot must agree with it after every step, whatever
    // mix of refreshes, endless (0 ms) and negative durations, value-0 buffs
    // and clears came before.
    struct Model {
        int value = 0;
        int remainMs = 0;
    };
    std::array<Model, fort::Slot::kCount> model{};
    Dummy obj(1000000);
    const int durations[] = {0, 16, 17, 40, 100, 1000, -5};
    unsigned draw = 12345;
    const auto next = [&draw](unsigned below) {
        draw = draw * 1103515245u + 12345u;
        return static_cast<int>((draw >> 16) % below);
    };
    for (int step = 0; step < 3000; ++step) {
        for (int adds = next(3); adds > 0; --adds) {
            const int slot = next(fort::Slot::kCount);
            const int value = next(3);
            const int ms = durations[next(7)];
            obj.addBuff(slot, value, ms);
            Model& m = model[slot];
            if (m.value != value || m.remainMs < ms) {
                m = {value, ms};
            }
        }
        if (next(500) == 0) {
            obj.clearAllBuff();
            model.fill(Model{});
        }
        const int ms = 10 + next(20);
        obj.onProc(ms);
        for (Model& m : model) {
            if (m.remainMs > 0) {
                m.remainMs -= ms;
                if (m.remainMs < 1) {
                    m = Model{};
                }
            }
        }
        for (int slot = 0; slot < fort::Slot::kCount; ++slot) {
            ASSERT_EQ(obj.buff(slot).value, model[slot].value) << "step " << step << " slot " << slot;
            ASSERT_EQ(obj.buff(slot).remainMs, model[slot].remainMs) << "step " << step << " slot " << slot;
        }
    }
}

TEST_F(BaseObjTest, DamageArmourAndShieldsFollowTheirFormulas) {
    struct Case {
        int slot;
        int value;
        int chance;
        bool talent;
        int delta;     // incoming
        int expected;  // after fixHP
    };
    const Case cases[] = {
        {fort::Slot::ArmourAdd, 10, 0, false, -50, -40},
        {fort::Slot::ArmourPct, 2500, 0, true, -100, -75},
        {fort::Slot::ArmourAdd, 500, 0, false, -50, 0},  // never heals
        {fort::Slot::Shield, 100, 0, false, -30, 0},     // absorbed, 70 left
        {fort::Slot::Shield, 100, 0, false, -130, -30},  // shield gone, 30 through
        {fort::Slot::Invulnerable, 1, 0, false, -500, 0},
        {fort::Slot::Invulnerable, 0, 10000, true, -500, 0},  // a sure chance
        {fort::Slot::ArmourAdd, 10, 0, false, 40, 40},   // healing is untouched
    };
    for (const Case& c : cases) {
        Dummy obj(1000);
        if (c.talent) {
            obj.addTalent(c.slot, c.value, c.chance);
        } else {
            obj.addBuff(c.slot, c.value, 1000);
        }
        EXPECT_EQ(obj.fixHP(c.delta), c.expected) << "slot " << c.slot << " delta " << c.delta;
    }
    Dummy shielded(1000);
    shielded.addBuff(fort::Slot::Shield, 100, 1000);
    shielded.fixHP(-30);
    EXPECT_EQ(shielded.buff(fort::Slot::Shield).value, 70);

    // The kill flag empties the object past any modifier; one point more goes through them.
    Dummy guarded(200);
    guarded.addBuff(fort::Slot::Invulnerable, 1, 1000);
    guarded.chgHP(-201, false, true);
    EXPECT_EQ(guarded.getHP(), 200);
    guarded.chgHP(-200, false, true);
    EXPECT_EQ(guarded.getHP(), 0);
}

TEST_F(BaseObjTest, OutgoingDamageSpeedAndAttackRateStayWithinTheirBounds) {
    Dummy obj(1000);
    EXPECT_EQ(obj.fixDamage(100), 100);
    obj.addBuff(fort::Slot::DamageAdd, 20, 1000);
    obj.addTalent(fort::Slot::DamagePct, 5000, 0);
    EXPECT_EQ(obj.fixDamage(100), 180);  // (100 + 20) x 1.5
    obj.addBuff(fort::Slot::DamageMul, 5000, 1000);
    EXPECT_EQ(obj.fixDamage(100), 90);
    obj.addBuff(fort::Slot::DamageAdd, -1000, 1000);
    EXPECT_EQ(obj.fixDamage(100), 0);  // never negative

    // Rage products that overflow 32 bits are clamped, not wrapped.
    Dummy raging(1000);
    raging.addTalent(fort::Slot::Rage, 100000, 0);
    raging.chgHP(-INT_MAX / 2, false, false);
    raging.chgHP(-INT_MAX / 2, false, false);
    EXPECT_EQ(raging.fixDamage(100), INT_MAX);

    struct Pace {
        int speedAdd, speedPct, periodAdd, periodPct;
        int step, period;
        int stepOut, periodOut;
    };
    const Pace paces[] = {
        {0, 0, 0, 0, 400, 1000, 400, 1000},
        {18, 0, -900, 0, 400, 1000, 200, 100},     // speed 18 + 18
        {0, -10000, 0, -10000, 400, 1000, INT_MAX, 10},  // no speed left; the rate floor
        {0, 0, 0, 0, 0, 5, 1, 10},                 // a step time of 0 is not divided by
        {100000, 0, 0, 0, 400, 1000, 1, 1000},     // never below 1
    };
    for (const Pace& c : paces) {
        Dummy paced(1000);
        paced.addBuff(fort::Slot::SpeedAdd, c.speedAdd, 1000);
        paced.addBuff(fort::Slot::SpeedPct, c.speedPct, 1000);
        paced.addBuff(fort::Slot::AttackPeriodAdd, c.periodAdd, 1000);
        paced.addBuff(fort::Slot::AttackPeriodPct, c.periodPct, 1000);
        EXPECT_EQ(paced.fixSpeed(c.step), c.stepOut) << c.speedAdd << "/" << c.speedPct << " step " << c.step;
        EXPECT_EQ(paced.fixAttspeed(c.period), c.periodOut) << c.periodAdd << "/" << c.periodPct;
    }
}

TEST_F(BaseObjTest, MaximumHitPointsGrowWithTalentsAndShrinkWhenABuffEnds) {
    Dummy obj(1000);
    obj.addTalent(fort::Slot::MaxHpPct, 5000, 0);  // the object is refilled to its new maximum
    EXPECT_EQ(obj.fixMaxHP(), 1500);
    EXPECT_EQ(obj.getHP(), 1500);
    obj.addBuff(fort::Slot::MaxHpAdd, 500, 1000);
    EXPECT_EQ(obj.fixMaxHP(), 2250);
    EXPECT_EQ(obj.getHP(), 1500);  // a buff never raises the hit points
    obj.onProc(1000);
    EXPECT_EQ(obj.fixMaxHP(), 1500);

    Dummy big(INT_MAX);
    big.addTalent(fort::Slot::MaxHpPct, 10000, 0);
    EXPECT_EQ(big.fixMaxHP(), INT_MAX);  // 64-bit product, clamped
}

TEST_F(BaseObjTest, RegenerationOnlyInBattlesWhileItsSecondsStillCount) {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    Dummy obj(1000);
    obj.chgHP(-500, false, false);
    obj.addTalent(fort::Slot::Regen, 10, 0);
    state.m_gameMode = fort::LogicInfo::kModeHome;
    obj.onProc(2500);
    EXPECT_EQ(obj.getHP(), 500);
    state.m_gameMode = fort::LogicInfo::kModeRaid;
    obj.onProc(500);  // the half second carried over completes one
    EXPECT_EQ(obj.getHP(), 510);
    obj.onProc(2000);
    EXPECT_EQ(obj.getHP(), 530);
}

TEST_F(BaseObjTest, CentreAndAttackPointByWidth) {
    struct Case {
        int width, x, y;
        engine::Vec2 centre;
        float attackDx;
    };
    const Case cases[] = {
        {1, 10, 10, {10, 10}, 28}, {2, 10, 10, {9, 9}, 56}, {6, 20, 20, {17, 17}, 56}, {3, 20, 20, {19, 19}, 28},
    };
    for (const Case& c : cases) {
        Dummy obj(100);
        obj.setWidth(c.width);
        obj.setLogicPos(c.x, c.y);
        EXPECT_EQ(obj.getCenterPt(), c.centre) << c.width;
        const float sceneX = 2324 + 28 * (c.centre.y - c.centre.x);
        const float sceneY = 3486 - 21 * (c.centre.x + c.centre.y);
        EXPECT_EQ(obj.getAttackPos(), engine::Vec2(sceneX + c.attackDx, sceneY + 42)) << c.width;
    }
}

}  // namespace

#include "fort/effect/Projectile2.h"

namespace {

TEST_F(BaseObjTest, ProjectilesAreHeldWhileTheirHitImageShowsAndAreDroppedWhenFinished) {
    Dummy obj(100);
    Dummy target(100);
    fort::ProjectileShot shot;
    shot.speed = 100;
    shot.lingerTime = 2;  // its hit image stays 2 s after arrival
    engine::RefPtr<fort::Projectile2> lingering(fort::Projectile2::create());
    lingering->shoot2Obj(shot, 0, 0, &target, nullptr);
    engine::RefPtr<fort::Projectile2> done(fort::Projectile2::create());
    obj.addProjectile2(*lingering);
    obj.addProjectile2(*done);
    EXPECT_EQ(obj.projectileCount(), 2);
    done->setReleased();  // finished
    const unsigned held = lingering->referenceCount();
    obj.onProcProjectile2(16);
    EXPECT_EQ(obj.projectileCount(), 1);
    EXPECT_EQ(lingering->referenceCount(), held);
    obj.releaseProjectile2();
    EXPECT_EQ(obj.projectileCount(), 0);
    EXPECT_TRUE(lingering->isReleased());
    EXPECT_EQ(lingering->referenceCount(), held - 1);
    // Layers outside 0 to 2 name no node.
    EXPECT_EQ(obj.getEffectNode(3), nullptr);
    EXPECT_EQ(obj.getEffectNode(-1), nullptr);
}

}  // namespace
