#pragma once

#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Sprite.h"

namespace fort {

// An interval action whose step does nothing; the game never gives it an
// effect (the screen shake is made of moves).
class Action_UpDown : public engine::ActionInterval {
public:
    static Action_UpDown* create(float duration, int amount);
    Action_UpDown* clone() const override;
    Action_UpDown* reverse() const override;
    void update(float t) override { (void)t; }
    int getAmount() const { return m_amount; }

private:
    Action_UpDown(float duration, int amount) : ActionInterval(duration), m_amount(amount) {}
    int m_amount;
};

// A sprite that turns toward the way it moves, frame by frame. The game
// creates none.
class Flying : public engine::Sprite {
public:
    // Null when the frame is missing; the node is not used.
    static Flying* create(int x, int y, const std::string& frame, engine::Node* node);
    using engine::Sprite::init;
    bool init(int x, int y, const std::string& frame, engine::Node* node);
    void onIdle(float dt);
    void onAnim();
    // The turn in whole degrees for a move of (dx, dy), the projectiles' rule.
    static int directionOf(int dx, int dy);
    int getFrameCount() const { return m_frameCount; }

private:
    int m_frameCount = 0;
    engine::Vec2 m_prevPos;
};

// A plain holder of two references whose operations do nothing; the game
// does not use it.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    void init(const std::string& first, const std::string& second) {
        (void)first;
        (void)second;
    }
    void release() {}

private:
    engine::RefPtr<engine::Node> m_first;
    engine::RefPtr<engine::Node> m_second;
};

}  // namespace fort
