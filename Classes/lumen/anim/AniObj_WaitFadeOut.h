#pragma once

#include <string>

#include "engine/actions/ActionManager.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniSprite.h"

namespace lumen {

// A still image that stays hidden for the wait, shows opaque for the show
// time, then fades out over the fade time (all in milliseconds).
class AniObj_WaitFadeOut : public AniObj {
public:
    static AniObj_WaitFadeOut* create(const std::string& imageName, int wait, int show, int fade,
                                      engine::ActionManager* manager);
    bool init(const std::string& imageName, int wait, int show, int fade, engine::ActionManager* manager);

    void start() override;
    void onIdle(float dt) override;
    bool isFinish() const override;
    void releaseImp() override;
    void setPosition(engine::Vec2 position) override;
    void setParent(engine::Node* parent, int z) override;
    void setScale(float scale) override;

    // Milliseconds since start; -1 before.
    int clock() const { return m_clock; }
    engine::Sprite* sprite() const { return m_sprite.get(); }

private:
    AniSprite m_sprite;
    int m_wait = 0;
    int m_show = 0;
    int m_fade = 0;
    int m_clock = -1;
};

}  // namespace lumen
