/*
 * Implements the rarer paths of reference counting: the last release, the hand-over to a pool and
 * the cell that tells weak handles of the object's death.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() {
    if (m_liveness) {
        // Weak handles share ownership of the cell, so they can read it after the object is gone.
        m_liveness->alive = false;
    }
}

void Ref::releaseLast() {
    if (m_referenceCount == 0) {
        ENGINE_CHECK_FAILED("release of an object without references");
        return;
    }
    // At zero, a release from within the destructor hits the check above instead of deleting
    // twice.
    m_referenceCount = 0;
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

std::shared_ptr<const detail::Liveness> Ref::liveness() const {
    if (!m_liveness) {
        m_liveness = std::make_shared<detail::Liveness>();
    }
    return m_liveness;
}

}  // namespace engine
