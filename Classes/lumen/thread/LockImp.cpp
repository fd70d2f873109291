/*
 * Wraps a POSIX mutex made recursive through its attributes, and checks the result code of
 * creation, locking, unlocking and destruction.
 */
#include "lumen/thread/LockImp.h"

#include "engine/base/Log.h"

namespace lumen {

LockImp::LockImp() {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // With the default type, a thread that locked twice could block on itself.
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    const int result = pthread_mutex_init(&m_mutex, &attributes);
    // The finished mutex no longer needs the attributes.
    pthread_mutexattr_destroy(&attributes);
    ENGINE_CHECK(result == 0, "recursive mutex could not be created");
}

LockImp::~LockImp() {
    const int result = pthread_mutex_destroy(&m_mutex);
    ENGINE_CHECK(result == 0, "mutex destroyed while held");
}

void LockImp::Lock() {
    const int result = pthread_mutex_lock(&m_mutex);
    ENGINE_CHECK(result == 0, "mutex lock failed");
}

void LockImp::Unlock() {
    const int result = pthread_mutex_unlock(&m_mutex);
    ENGINE_CHECK(result == 0, "mutex unlocked by a thread that does not hold it");
}

}  // namespace lumen
