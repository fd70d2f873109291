/*
 * Declares an effect that plays two frame sets on one AniSprite, first for the fall and then for
 * the impact. Fall carries the settings in through create or init, and separate handles hold the
 * frame loop, the move and the impact. The end is a stored flag, so isFinish only reports it and
 * does not look at the actions.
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

// Something that falls along a slanted line onto the point it was placed
// at, then plays an impact there.
class AniObj_Down : public AniObj {
public:
    struct Fall {
        std::string fallPrefix;
        int fallFrames = 0;
        float fallDelay = 0;
        std::string impactPrefix;
        int impactFrames = 0;
        float impactDelay = 0;
        int height = 0;
        float fallTime = 0;  // seconds
        // By the formula of fallPath in AniTiming, 45 degrees with a height of 100 means a start
        // 100 above and 100 to the left.
        int angle = 0;       // degrees
    };

    static AniObj_Down* create(const Fall& fall, engine::ActionManager* manager);
    bool init(const Fall& fall, engine::ActionManager* manager);

    void start() override;
    void onIdle(float dt) override;
    bool isFinish() const override { return m_finished; }
    void releaseImp() override;
    void setPosition(engine::Vec2 position) override;
    void setParent(engine::Node* parent, int z) override;
    void setScale(float scale) override;
    void setAnchorPoint(engine::Vec2 anchor) override;

    engine::Sprite* sprite() const { return m_sprite.get(); }

private:
    AniSprite m_sprite;
    engine::RefPtr<engine::Animate> m_fallFrames;
    engine::RefPtr<engine::Animate> m_impactFrames;
    engine::RefPtr<engine::Action> m_fallLoop;
    engine::RefPtr<engine::Action> m_fallMove;
    engine::RefPtr<engine::Action> m_impact;
    int m_angle = 0;
    int m_height = 0;
    float m_fallTime = 0;
    bool m_finished = false;
};

}  // namespace lumen
