/*
 * Turns a sprite toward its direction of travel by comparing its position with the one last
 * recorded, and supplies an interval action that only carries its amount. Nothing here moves the
 * sprite after init, so its owner must do so between calls to onIdle.
 */
#include "fort/effect/UnusedEffects.h"

#include <cmath>

#include "engine/base/Log.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

Action_UpDown* Action_UpDown::create(float duration, int amount) {
    auto* const action = new Action_UpDown(duration, amount);
    action->autorelease();
    return action;
}

Action_UpDown* Action_UpDown::clone() const {
    return create(duration(), m_amount);
}

Action_UpDown* Action_UpDown::reverse() const {
    return clone();
}

Flying* Flying::create(int x, int y, const std::string& frame, engine::Node* node) {
    auto* const flier = new Flying();
    if (!flier->init(x, y, frame, node)) {
        flier->release();
        return nullptr;
    }
    flier->autorelease();
    return flier;
}

bool Flying::init(int x, int y, const std::string& frame, engine::Node* node) {
    (void)node;
    engine::SpriteFrame* const picture = lumen::ImgMgr::getSingleton().getFrame(frame);
    if (!Sprite::init() || !picture) {
        engine::logWarning("flier frame \"%s\" is missing", frame.c_str());
        return false;
    }
    setSpriteFrame(picture);
    setPosition({static_cast<float>(x), static_cast<float>(y)});
    m_prevPos = position();
    return true;
}

void Flying::onIdle(float dt) {
    (void)dt;
    onAnim();
}

// Zero is 0 degrees at positive y, turning toward positive x. atan covers only half the circle, so
// negative dy adds 180: (10, 10) gives 45, (10, -10) gives -45 + 180 = 135.
int Flying::directionOf(int dx, int dy) {
    if (dy == 0) {
        return dx > 0 ? 90 : dx < 0 ? -90 : 0;
    }
    if (dx == 0) {
        return dy > 0 ? 0 : 180;
    }
    const double degrees = std::atan(static_cast<double>(dx) / dy) * 180.0 / M_PI;
    return static_cast<int>(dy < 0 ? degrees + 180 : degrees);
}

void Flying::onAnim() {
    const engine::Vec2 now = position();
    if (m_frameCount > 0) {
        const int dx = static_cast<int>(now.x - m_prevPos.x);
        const int dy = static_cast<int>(now.y - m_prevPos.y);
        if (dx == 0 && dy == 0) {
            // Keeping m_prevPos lets moves below one pixel add up: two steps of 0.6 make 1.2,
            // which turns the sprite.
            return;
        }
        setRotation(static_cast<float>(directionOf(dx, dy)));
    }
    m_prevPos = now;
    ++m_frameCount;
}

}  // namespace fort
