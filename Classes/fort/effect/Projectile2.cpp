/*
 * Flies a picture from a start point to an aim point and delivers its damage on landing. shoot2Obj
 * fixes the aim, the flight time and the path; onIdle then uses up the start delay, moves and
 * turns the picture, and calls arrive once the time has run out. The aim stays as it was at launch
 * even if the target moves. Damage goes either to the target itself or, for a splash, to the
 * handler with the target's last known centre. The picture's actions run on the projectile's own
 * action manager, which onIdle steps last.
 */
#include "fort/effect/Projectile2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/sprites/Animation.h"
#include "fort/object/BaseObj.h"
#include "fort/sound/SoundMgr.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr float kFrameSeconds = 0.12f;
// Shots land a little above and right of the attack point.
const engine::Vec2 kAimOffset(28, 21);
// Below this distance a shot flies straight unless it always arcs.
constexpr int kArcDistance = 500;
constexpr float kDegreesPerRadian = 57.29578f;

// One coordinate of the cubic Bezier with its first two points at the origin.
float arc(float control, float end, float t) {
    // With control 30 and end 100, t = 0.5 gives 11.25 + 12.5 = 23.75; t = 1 gives exactly the
    // end.
    return 3 * t * t * (1 - t) * control + t * t * t * end;
}

// The picture's turn in degrees for a move by (dx, dy), not both 0: 0 along
// +y, 90 along +x.
float angleOf(int dx, int dy) {
    // The cases on an axis come first, as dy = 0 would divide by zero below.
    if (dy == 0) {
        return dx > 0 ? 90.0f : -90.0f;
    }
    if (dx == 0) {
        return dy > 0 ? 0.0f : 180.0f;
    }
    float angle = std::atan(static_cast<float>(dx) / static_cast<float>(dy)) * kDegreesPerRadian;
    // atan cannot tell opposite directions apart, so downward moves get half a turn more: (3, 3)
    // gives 45, (3, -3) gives -45 + 180 = 135.
    if (dy < 0) {
        angle += 180;
    }
    return angle;
}

// The angles of small whole-pixel moves, shared by every shot: the same few
// moves recur across shots and steps, and atan is dear.
class TurnAngles {
public:
    // Not a number marks an angle not worked out yet; 0 could not, being a valid angle.
    TurnAngles() { m_angles.fill(std::numeric_limits<float>::quiet_NaN()); }

    float of(int dx, int dy) {
        if (std::abs(dx) > kReach || std::abs(dy) > kReach) {
            return angleOf(dx, dy);
        }
        // Rows of 81 from dy = -40 up: the move (1, 0) is at 40 * 81 + 41 = 3281, and (40, 40) at
        // 6560, the last entry.
        float& angle = m_angles[static_cast<std::size_t>((dy + kReach) * kSide + dx + kReach)];
        if (std::isnan(angle)) {
            angle = angleOf(dx, dy);
        }
        return angle;
    }

private:
    static constexpr int kReach = 40;
    static constexpr int kSide = 2 * kReach + 1;
    std::array<float, kSide * kSide> m_angles;
};

float turnAngle(int dx, int dy) {
    static TurnAngles angles;
    return angles.of(dx, dy);
}

std::string numbered(const std::string& prefix, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return prefix + digits;
}

}  // namespace

Projectile2* Projectile2::create() {
    return engine::createInitialized<Projectile2>();
}

bool Projectile2::init() {
    if (!engine::Sprite::init()) {
        return false;
    }
    m_actions = engine::ActionManager::create();
    // Must precede any runAction, so that the spin and the frame loop move only when onIdle steps
    // them.
    setActionManager(m_actions.get());
    return true;
}

void Projectile2::shoot2Obj(const ProjectileShot& shot, const int x, const int y, BaseObj* target,
                            SplashHandler splash) {
    m_shot = shot;
    m_splash = std::move(splash);
    m_startDelay = shot.startDelay;
    m_straight = shot.vertical;
    if (!shot.boomName.empty()) {
        m_boomName = shot.boomName;
        m_boomFrames = shot.boomFrames;
        m_shake = shot.shake;
    }
    m_elapsed = 0;
    m_startPos = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    m_target = target;
    if (target) {
        // Taken at launch, so a splash has a centre even if the target is gone before the first
        // step.
        m_targetCentre = target->getCenterPt();
        m_aimPos = target->getAttackPos();
        // Tested before vertical: a shot with both flags gets the offset and keeps its own x.
        if (shot.forceStraight) {
            m_straight = true;
            m_aimPos += kAimOffset;
        } else if (shot.vertical) {
            // Sharing the start's x makes the path a plumb line, so the offset is left out here.
            m_aimPos.x = m_startPos.x;
        } else {
            m_aimPos += kAimOffset;
        }
    } else {
        ENGINE_CHECK_FAILED("Projectile2 without a target");
        // Aim and start coincide, so the distance and the flight time are 0 and the shot lands on
        // its first flying step.
        m_aimPos = m_startPos;
    }
    if (shot.speed > 0) {
        // A distance of 600 at speed 300 flies for 2 seconds.
        m_flightTime = static_cast<float>(distance()) / shot.speed;
    } else {
        engine::logWarning("projectile %s with speed %g lands at once", shot.name.c_str(), shot.speed);
        m_flightTime = 0;
    }
    planPath();
    showPicture();
    setPosition(m_startPos);
    procDir(m_startPos.x, m_startPos.y, m_aimPos.x, m_aimPos.y);
    if (shot.spin) {
        std::vector<engine::FiniteTimeAction*> turns;
        if (m_startDelay > 0) {
            // The actions are stepped during the start delay too, so the spin has to wait for the
            // same time itself.
            turns.push_back(engine::DelayTime::create(m_startDelay));
        }
        turns.push_back(engine::RotateTo::create(0.2f, 180));
        turns.push_back(engine::RotateTo::create(0.3f, 360));
        runAction(engine::Sequence::create(turns));
    }
    setVisible(m_startDelay <= 0);
}

void Projectile2::showPicture() {
    const lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    // A single picture goes by its plain name; two or more are numbered from 001 and loop.
    if (m_shot.frames < 2) {
        if (engine::SpriteFrame* frame = images.getFrame(m_shot.name)) {
            setSpriteFrame(frame);
        } else {
            ENGINE_CHECK_FAILED("Projectile2::shoot2Person no img!");
        }
        return;
    }
    std::vector<engine::SpriteFrame*> frames;
    for (int number = 1; number <= m_shot.frames; ++number) {
        if (engine::SpriteFrame* frame = images.getFrame(numbered(m_shot.name, number))) {
            frames.push_back(frame);
        } else {
            ENGINE_CHECK_FAILED("Projectile2 no frame");
        }
    }
    if (frames.empty()) {
        return;
    }
    // Shown at once, since the animation first paints when the actions are next stepped.
    setSpriteFrame(frames.front());
    runAction(engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, kFrameSeconds))));
}

void Projectile2::onIdle(float dt) {
    // The actions get the whole step, while dt below loses whatever part the start delay uses up.
    const float frameTime = dt;
    if (m_shot.splash && !m_arrived) {  // only a splash lands where the target was last seen
        if (const BaseObj* const target = m_target.get()) {
            m_targetCentre = target->getCenterPt();
        }
    }
    bool flying = true;
    if (m_startDelay > 0) {
        if (m_startDelay > dt) {
            m_startDelay -= dt;
            flying = false;
        } else {
            // The rest of the step already counts as flight: with 0.04 of delay left, a step of
            // 0.1 flies for 0.06 seconds.
            dt -= m_startDelay;
            m_startDelay = 0;
            setVisible(true);
        }
    }
    if (flying) {
        m_elapsed += dt;
        if (m_elapsed >= m_flightTime) {
            arrive();
        } else {
            engine::Vec2 offset;
            countPos(offset);
            const engine::Vec2 next = m_startPos + offset;
            // The turn follows from the old position, so it must be worked out before setPosition.
            procDir(position().x, position().y, next.x, next.y);
            setPosition(next);
        }
    }
    // Stepped after the move, so a running spin overrides the rotation procDir has just set.
    m_actions->update(frameTime);
}

void Projectile2::arrive() {
    // The elapsed time stays past the flight time, so later steps come here again; the two flags
    // keep damage, sound and picture to one time.
    if (!m_arrived) {
        applyDamage();
        if (!m_shot.hitSound.empty()) {
            SoundMgr::getSingleton().playEffect(m_shot.hitSound);
        }
        m_arrived = true;
    }
    if (!m_hitShown) {
        showHitPicture();
        m_hitShown = true;
    }
}

void Projectile2::applyDamage() {
    // Fractions are dropped: 12.7 becomes 12.
    const int damage = static_cast<int>(m_shot.damage);
    if (m_shot.splash) {
        if (m_splash) {
            m_splash({static_cast<int>(m_targetCentre.x), static_cast<int>(m_targetCentre.y), damage,
                      m_shot.splashRadius, m_shot.splashSide, m_shot.showNumber, m_shake});
        }
        return;
    }
    BaseObj* const target = m_target.get();
    // A target that is gone or has run out of hit points during the flight takes nothing.
    if (target && !target->isEmptyHP()) {
        target->chgHP(-damage, m_shot.showNumber, false);
    }
}

void Projectile2::showHitPicture() {
    if (!m_shot.hitImage.empty()) {
        if (engine::SpriteFrame* frame = lumen::ImgMgr::getSingleton().getFrame(m_shot.hitImage)) {
            stopAllActions();  // the flight's frames would paint over it
            setSpriteFrame(frame);
        } else {
            ENGINE_CHECK_FAILED("Projectile2::shoot2Person no img!");
        }
        BaseObj* const target = m_target.get();
        if (target && target->getObjType() == BaseObj::kBuilding) {
            target->addProjectile2(*this);
        }
    }
    setRotation(m_lastDir);
}

bool Projectile2::fliesStraight() const {
    // m_straight outranks arcAlways. The distance is in whole pixels, so 499.9 counts as 499 and
    // flies straight, while 500 arcs.
    return m_straight || (!m_shot.arcAlways && distance() < kArcDistance);
}

int Projectile2::distance() const {
    return static_cast<int>(m_startPos.distance(m_aimPos));
}

void Projectile2::planPath() {
    m_flightStraight = fliesStraight();
    m_pathEnd = m_aimPos - m_startPos;
    // The control point is measured from the start and lies above the higher end. From y = 100 to
    // y = 160 over 600 pixels with a factor of 0.5 it is 300 + 160 - 100 = 360 up; towards a lower
    // aim it is just 300.
    const float height = m_shot.arcFactor * static_cast<float>(distance()) + std::max(m_startPos.y, m_aimPos.y) -
                         m_startPos.y;
    m_pathControl = engine::Vec2(0.3f * m_pathEnd.x, height);
}

void Projectile2::countPos(engine::Vec2& out) const {
    // A flight time of 0 counts as finished, which also avoids dividing by it.
    const float t = m_flightTime > 0 ? std::min(m_elapsed / m_flightTime, 1.0f) : 1.0f;
    if (m_flightStraight) {
        out = m_pathEnd * t;
        return;
    }
    out = engine::Vec2(arc(m_pathControl.x, m_pathEnd.x, t), arc(m_pathControl.y, m_pathEnd.y, t));
}

void Projectile2::procDir(const float x0, const float y0, const float x1, const float y1) {
    // Cut to whole pixels, as the angle table needs. A move of less than a pixel on both axes
    // leaves the rotation as it was.
    const int dx = static_cast<int>(x1 - x0);
    const int dy = static_cast<int>(y1 - y0);
    if (dx == 0 && dy == 0) {
        return;
    }
    const float angle = turnAngle(dx, dy);
    if (angle != 0) {
        m_lastDir = angle;
    }
    setRotation(angle);
}

}  // namespace fort
