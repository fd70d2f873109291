#pragma once

#include "lumen/thread/LockImp.h"

namespace lumen {

// Holds a LockImp for its own lifetime, so every way out of a scope unlocks.
// The lock is not owned and must outlive the guard.
class AutoLock {
public:
    explicit AutoLock(LockImp& lock) : m_lock(lock) { m_lock.Lock(); }
    ~AutoLock() { m_lock.Unlock(); }
    AutoLock(const AutoLock&) = delete;
    AutoLock& operator=(const AutoLock&) = delete;

private:
    LockImp& m_lock;
};

}  // namespace lumen
