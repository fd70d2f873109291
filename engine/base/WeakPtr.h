#pragma once

#include <memory>

#include "engine/base/Ref.h"

namespace engine {

// An unowned pointer to an engine object that reads null once the object has
// been deleted. It never keeps the object alive.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) { reset(object); }  // NOLINT: implicit like a raw pointer

    WeakPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    void reset(T* object = nullptr) {
        m_object = object;
        m_liveness = object ? object->liveness() : nullptr;
    }

    T* get() const { return m_liveness && m_liveness->alive ? m_object : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator!=(const T* other) const { return get() != other; }

private:
    T* m_object = nullptr;
    std::shared_ptr<const detail::Liveness> m_liveness;
};

}  // namespace engine
