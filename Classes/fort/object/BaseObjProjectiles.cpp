/*
 * Keeps an object's list of projectiles, holding one reference for each entry. Adding retains, and
 * both ways of dropping mark the projectile released and then give that reference back.
 */
#include "fort/object/BaseObj.h"

#include <algorithm>

#include "fort/effect/Projectile2.h"

namespace fort {

void BaseObj::addProjectile2(Projectile2& projectile) {
    projectile.retain();
    m_projectiles.push_back(&projectile);
}

void BaseObj::releaseProjectile2() {
    for (Projectile2* const projectile : m_projectiles) {
        // Marked first, because release may free the projectile.
        projectile->setReleased();
        projectile->release();
    }
    m_projectiles.clear();
}

void BaseObj::onProcProjectile2(int ms) {
    (void)ms;
    const auto done = [](const Projectile2* projectile) { return projectile->isFinished(); };
    if (std::none_of(m_projectiles.begin(), m_projectiles.end(), done)) {
        return;  // most steps: nothing to drop, and no partition buffer to allocate
    }
    // Survivors keep their order and the finished ones stay valid pointers at the tail, where they
    // can still be released; std::remove_if would leave that tail unspecified.
    const auto finished = std::stable_partition(m_projectiles.begin(), m_projectiles.end(),
                                                [&done](const Projectile2* projectile) { return !done(projectile); });
    for (auto it = finished; it != m_projectiles.end(); ++it) {
        (*it)->setReleased();
        (*it)->release();
    }
    m_projectiles.erase(finished, m_projectiles.end());
}

}  // namespace fort
