#include "fort/object/BaseObj.h"

#include "engine/base/Log.h"

// TEMPORARY: the projectile list waits for the body of fort::Projectile2; until it lands
// nothing is listed, so there is nothing to drop.

namespace fort {

void BaseObj::addProjectile2(Projectile2& projectile) {
    (void)projectile;
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::logWarning("projectile hit images are not kept yet");
    }
}

void BaseObj::releaseProjectile2() {
    m_projectiles.clear();
}

void BaseObj::onProcProjectile2(int ms) {
    (void)ms;
}

}  // namespace fort
