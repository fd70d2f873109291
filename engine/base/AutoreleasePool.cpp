/*
 * Keeps a stack of the scoped pools, with one fallback pool for when the stack is empty. Adding
 * takes no retain, so an entry stands for one reference that the pool must release.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {

std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

}  // namespace

AutoreleasePool::AutoreleasePool() : m_stacked(true) {
    poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    // Drained while still on the stack, so objects autoreleased meanwhile can land here and be
    // released too.
    drain();
    if (m_stacked) {
        auto& stack = poolStack();
        stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    }
}

AutoreleasePool& AutoreleasePool::current() {
    // The tag constructor leaves m_stacked false, so this pool never enters the stack.
    static AutoreleasePool processPool{ProcessPoolTag{}};
    auto& stack = poolStack();
    return stack.empty() ? processPool : *stack.back();
}

void AutoreleasePool::add(Ref* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    // A destructor run by a release may autorelease more objects.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        // Swapped out first because an add during a release would invalidate a loop over
        // m_objects.
        batch.swap(m_objects);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
