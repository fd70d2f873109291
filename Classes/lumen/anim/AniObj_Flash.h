#pragma once

#include <string>

#include "engine/actions/ActionManager.h"
#include "lumen/anim/AniObj_Normal.h"

namespace lumen {

// A frame animation whose sprite pulses: opaque to clear over one period,
// back over the next. The pulse goes on after a one-shot has ended.
class AniObj_Flash : public AniObj_Normal {
public:
    // The pulse period in seconds; 0 or less keeps the sprite opaque.
    static AniObj_Flash* create(const std::string& prefix, int frameCount, float frameDelay, float scale,
                                float pulsePeriod, bool loop, engine::ActionManager* manager);
    bool init(const std::string& prefix, int frameCount, float frameDelay, float scale, float pulsePeriod, bool loop,
              engine::ActionManager* manager);

    void onIdle(float dt) override;
    float pulsePeriod() const { return m_pulsePeriod; }

private:
    float m_pulsePeriod = 0;
};

}  // namespace lumen
