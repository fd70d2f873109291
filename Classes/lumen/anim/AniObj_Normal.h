#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/base/RefPtr.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniSprite.h"

namespace lumen {

// A frame animation on one sprite, once or, when looping, until its time
// limit. A one-shot that has ended can be started again and plays once more.
class AniObj_Normal : public AniObj {
public:
    // Frames "<prefix>001" .. count, delay in seconds per frame, scale a factor.
    static AniObj_Normal* create(const std::string& prefix, int frameCount, float frameDelay, float scale, bool loop,
                                 engine::ActionManager* manager);
    bool init(const std::string& prefix, int frameCount, float frameDelay, float scale, bool loop,
              engine::ActionManager* manager);

    void start() override;
    void onIdle(float dt) override;
    bool isFinish() const override;
    void releaseImp() override;
    void setPosition(engine::Vec2 position) override;
    void setParent(engine::Node* parent, int z) override;
    void setScale(float scale) override;
    void setAnchorPoint(engine::Vec2 anchor) override;
    // -1 mirrors the sprite.
    virtual void setScaleX(float scale);

    // The action handed to the sprite, null when none runs; the fence guards
    // step it on by a random time so that they do not move in step.
    engine::Action* getRunningAction() const { return m_running.get(); }
    engine::Sprite* sprite() const { return m_sprite.get(); }

protected:
    // Hides the sprite once the running action has ended and lets it go.
    void hideWhenEnded();

    AniSprite m_sprite;
    engine::RefPtr<engine::Animate> m_frames;
    engine::RefPtr<engine::Action> m_running;
};

}  // namespace lumen
