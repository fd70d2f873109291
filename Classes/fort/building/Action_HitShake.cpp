/*
 * Runs a two-part shake as one action. update turns the progress into seconds, finishes each half
 * whose end has passed and interpolates within the one still running; startHalf records where a
 * half begins and applyHalf moves the node from there towards that half's end.
 */
#include "fort/building/Action_HitShake.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace fort {

namespace {

constexpr float kShrunk = 0.95f;

// When the second half ends, in seconds from the start, as a sequence adds the halves up.
double endOfBoth(float half) {
    return static_cast<double>(half) + static_cast<double>(half);
}

}  // namespace

Action_HitShake* Action_HitShake::create(float half, engine::Vec2 at, float lift, float scale) {
    auto* shake = new Action_HitShake(half, at, lift, scale);
    shake->autorelease();
    return shake;
}

Action_HitShake::Action_HitShake(float half, engine::Vec2 at, float lift, float scale)
    : ActionInterval(static_cast<float>(endOfBoth(half))), m_half(half), m_at(at), m_lift(lift), m_scale(scale) {}

Action_HitShake* Action_HitShake::clone() const {
    return create(m_half, m_at, m_lift, m_scale);
}

void Action_HitShake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // Makes a restarted action begin with the first half again.
    m_current = -1;
    m_currentFinished = false;
}

void Action_HitShake::update(float t) {
    engine::Node* const node = target();
    if (!node) {
        return;
    }
    const bool atEnd = t >= 1;
    const double now = static_cast<double>(t) * duration();
    // One call can cross from one half into the next. With halves of 0.1 s and an update at 0.15
    // s, the first half is set to its end, then the second starts from there and is applied at
    // 0.5.
    while (true) {
        if (m_current < 0 || m_currentFinished) {
            if (m_current >= 1) {
                return;
            }
            ++m_current;
            m_currentFinished = false;
            startHalf(*node);
        }
        const double start = m_current == 0 ? 0.0 : m_half;
        const double end = m_current == 0 ? m_half : endOfBoth(m_half);
        // At t of 1 both halves are completed even if rounding leaves now just short of the end.
        if (atEnd || now >= end) {
            applyHalf(*node, 1);
            m_currentFinished = true;
            continue;
        }
        const double length = end - start;
        applyHalf(*node, static_cast<float>(length > 0 ? std::clamp((now - start) / length, 0.0, 1.0) : 1.0));
        return;
    }
}

void Action_HitShake::startHalf(engine::Node& node) {
    m_fromPosition = node.position();
    m_fromScaleX = node.scaleX();
    m_fromScaleY = node.scaleY();
}

void Action_HitShake::applyHalf(engine::Node& node, float t) const {
    // The ends are absolute: with m_at.y 50, a lift of 10 and scale 1, the first half goes to 60
    // and 0.95, the second to 50 and 1.
    const engine::Vec2 toPosition = m_current == 0 ? engine::Vec2(m_at.x, m_at.y + m_lift) : m_at;
    const float toScale = m_current == 0 ? m_scale * kShrunk : m_scale;
    node.setPosition(t >= 1 ? toPosition : m_fromPosition + (toPosition - m_fromPosition) * t);
    node.setScaleX(t >= 1 ? toScale : m_fromScaleX + (toScale - m_fromScaleX) * t);
    node.setScaleY(t >= 1 ? toScale : m_fromScaleY + (toScale - m_fromScaleY) * t);
}

}  // namespace fort
