#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds references handed over by `Ref::autorelease` and drops them on
// `drain`. The director drains the frame's pool at the end of every frame step.
// Pools nest: constructing one makes it current until it is destroyed, which
// drains it. The outermost pool lives as long as the process.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // The innermost live pool.
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every held reference, including ones added while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    struct ProcessPoolTag {};
    explicit AutoreleasePool(ProcessPoolTag) {}

    std::vector<Ref*> m_objects;
    bool m_stacked = false;
};

}  // namespace engine
