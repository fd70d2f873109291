#pragma once

#include <memory>

#include "engine/base/Ref.h"

namespace engine {

// An unowned pointer to an object seen through one of its interfaces. When
// the object is also an engine::Ref, the pointer reads null once it has been
// deleted; a plain object must outlive the pointer or clear it.
template <class T>
class WeakInterface {
public:
    WeakInterface() = default;
    WeakInterface(T* object) { reset(object); }  // NOLINT: implicit like a raw pointer

    WeakInterface& operator=(T* object) {
        reset(object);
        return *this;
    }

    void reset(T* object = nullptr) {
        m_object = object;
        m_ref = dynamic_cast<Ref*>(object);
        m_liveness = m_ref ? m_ref->liveness() : nullptr;
    }

    T* get() const { return !m_ref || m_liveness->alive ? m_object : nullptr; }
    // The engine object behind the interface while it lives; null for plain objects.
    Ref* ref() const { return get() ? m_ref : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_object = nullptr;
    Ref* m_ref = nullptr;
    std::shared_ptr<const detail::Liveness> m_liveness;
};

}  // namespace engine
