#include "fort/effect/Projectile2.h"
#include "fort/object/BaseObj.h"

// The projectiles whose hit image still shows on this object. The list holds
// one reference each; the scene holds the other, and whichever drops a
// projectile first marks it released, so the other lets go of it at once.

namespace fort {

void BaseObj::addProjectile2(Projectile2& projectile) {
    projectile.retain();
    m_projectiles.push_back(&projectile);
}

void BaseObj::releaseProjectile2() {
    for (Projectile2* projectile : m_projectiles) {
        projectile->setReleased();
        projectile->release();
    }
    m_projectiles.clear();
}

void BaseObj::onProcProjectile2(int ms) {
    (void)ms;  // projectiles advance in the scene's step, not here
    std::vector<Projectile2*> kept;
    for (Projectile2* projectile : m_projectiles) {
        if (projectile->isFinished()) {
            projectile->setReleased();
            projectile->release();
        } else {
            kept.push_back(projectile);
        }
    }
    m_projectiles.swap(kept);
}

}  // namespace fort
