#pragma once

#include <utility>

namespace engine {

// Two-phase creation: allocates a T, calls its init with the arguments and
// hands the creator's reference to the current autorelease pool. Answers null
// (and frees the object) when init refuses. T is an engine::Ref.
template <class T, class... Args>
T* createInitialized(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine

namespace engine {

// Hands a freshly made object's creator reference to the current autorelease
// pool and returns it, for `create` functions of objects whose set-up cannot fail.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace engine
