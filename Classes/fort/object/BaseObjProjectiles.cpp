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
        projectile->setReleased();
        projectile->release();
    }
    m_projectiles.clear();
}

void BaseObj::onProcProjectile2(int ms) {
    (void)ms;
    const auto finished = std::stable_partition(m_projectiles.begin(), m_projectiles.end(),
                                                [](const Projectile2* projectile) { return !projectile->isFinished(); });
    for (auto it = finished; it != m_projectiles.end(); ++it) {
        (*it)->setReleased();
        (*it)->release();
    }
    m_projectiles.erase(finished, m_projectiles.end());
}

}  // namespace fort
