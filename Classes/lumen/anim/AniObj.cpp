/*
 * Provides the elapsed time and parent link shared by the effect kinds.
 */
#include "lumen/anim/AniObj.h"

#include "engine/base/Create.h"

namespace lumen {

AniObj* AniObj::create() {
    return engine::createInitialized<AniObj>();
}

void AniObj::onIdle(const float dt) {
    // Counts from the first tick, whether or not start was called.
    m_elapsed += dt;
}

void AniObj::setParent(engine::Node* parent, const int z) {
    (void)z;
    m_parent = parent;
}

bool AniObj::isLoopEnd() const {
    return m_loop && m_timeLimit > 0 && m_elapsed >= m_timeLimit;
}

}  // namespace lumen
