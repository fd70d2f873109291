/*
 * Adds an opacity pulse to the frame animation of AniObj_Normal, which still builds, starts and
 * ends the frames. Each idle tick works the opacity out afresh from the elapsed time, so no pulse
 * state is kept besides the period.
 */
#include "lumen/anim/AniObj_Flash.h"

#include "engine/base/Create.h"
#include "lumen/anim/AniTiming.h"

namespace lumen {

AniObj_Flash* AniObj_Flash::create(const std::string& prefix, const int frameCount, const float frameDelay,
                                   const float scale, const float pulsePeriod, const bool loop,
                                   engine::ActionManager* manager) {
    return engine::createInitialized<AniObj_Flash>(prefix, frameCount, frameDelay, scale, pulsePeriod, loop, manager);
}

bool AniObj_Flash::init(const std::string& prefix, const int frameCount, const float frameDelay, const float scale,
                        const float pulsePeriod, const bool loop, engine::ActionManager* manager) {
    m_pulsePeriod = pulsePeriod;
    return AniObj_Normal::init(prefix, frameCount, frameDelay, scale, loop, manager);
}

void AniObj_Flash::onIdle(const float dt) {
    // Calls the root class directly, since AniObj_Normal::onIdle would also run hideWhenEnded,
    // which comes last here.
    AniObj::onIdle(dt);
    if (m_sprite) {
        m_sprite.get()->setOpacity(flashOpacity(m_pulsePeriod, elapsed()));
    }
    hideWhenEnded();
}

}  // namespace lumen
