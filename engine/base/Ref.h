#pragma once

#include <memory>

namespace engine {

namespace detail {
// Shared by an object and its weak handles; cleared when the object dies.
struct Liveness {
    bool alive = true;
};
}  // namespace detail

// Base of every engine object with shared ownership. A new object starts with
// one reference held by its creator; `autorelease` hands that reference to the
// current autorelease pool, which drops it at the end of the frame.
// Objects are used on the main thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: handles are copied all through the step. Only the last release
    // (and a faulty one) goes out of line.
    void retain() { ++m_referenceCount; }
    // Drops one reference; the object is deleted when none is left.
    void release() {
        if (m_referenceCount > 1) {
            --m_referenceCount;
        } else {
            releaseLast();
        }
    }
    // Moves the creator's reference into the current autorelease pool.
    Ref* autorelease();

    unsigned referenceCount() const { return m_referenceCount; }

    // The liveness cell shared with weak handles; made on first request.
    std::shared_ptr<const detail::Liveness> liveness() const;

protected:
    Ref() = default;

private:
    // Deletes the object on its last reference; a release of none is a checked fault.
    void releaseLast();

    unsigned m_referenceCount = 1;
    mutable std::shared_ptr<detail::Liveness> m_liveness;
};

}  // namespace engine
