#pragma once

#include <pthread.h>

namespace lumen {

// A recursive mutex: the thread that holds it may lock it again, and each
// Lock() needs its Unlock().
class LockImp {
public:
    LockImp();
    virtual ~LockImp();
    LockImp(const LockImp&) = delete;
    LockImp& operator=(const LockImp&) = delete;

    // Blocks until the calling thread holds the lock.
    void Lock();
    // Gives back one level of the calling thread's hold.
    void Unlock();

private:
    pthread_mutex_t m_mutex;
};

}  // namespace lumen
