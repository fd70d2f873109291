/*
 * Declares an effect whose life is one timed move, with frames looping on the sprite meanwhile.
 * The path is copied at init and applied at each start, which places the sprite at the start point
 * whatever setPosition set before.
 */
#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/base/RefPtr.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniSprite.h"

namespace lumen {

// Looping frames on a sprite that moves from a start to an end point,
// optionally easing in; it ends with the move.
class AniObj_Move : public AniObj {
public:
    struct Path {
        int startX = 0;
        int startY = 0;
        int endX = 0;
        int endY = 0;
        float moveTime = 0;  // seconds
        // True wraps the move in EaseSineIn, so it begins slowly and gains speed; moveTime stays
        // the same.
        bool ease = false;
    };

    static AniObj_Move* create(const std::string& prefix, int frameCount, float frameDelay, const Path& path,
                               engine::ActionManager* manager);
    bool init(const std::string& prefix, int frameCount, float frameDelay, const Path& path,
              engine::ActionManager* manager);

    void start() override;
    void onIdle(float dt) override;
    bool isFinish() const override;
    void releaseImp() override;
    void setPosition(engine::Vec2 position) override;
    void setParent(engine::Node* parent, int z) override;
    void setScale(float scale) override;
    void setAnchorPoint(engine::Vec2 anchor) override;

    const Path& path() const { return m_path; }
    engine::Sprite* sprite() const { return m_sprite.get(); }

private:
    AniSprite m_sprite;
    // The pattern that each start clones; it is never run itself.
    engine::RefPtr<engine::Animate> m_frames;
    engine::RefPtr<engine::Action> m_frameLoop;
    // Null before start and again once onIdle has seen the move end; isFinish reads both as
    // finished.
    engine::RefPtr<engine::Action> m_move;
    Path m_path;
};

}  // namespace lumen
