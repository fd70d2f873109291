#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// The notice the renderer posts once a lost drawing context is made again
// (the glyph atlas rebuilt, the textures back).
inline constexpr const char* kComeToForegroundNotice = "event_come_to_foreground";

// Notices by name between parts that know nothing of each other. An owner
// (any object, by address) observes a name with a callback; a post calls
// every observer of the name in the order they came. Main thread only: a
// post from another thread is refused with a logged check.
//
// A post calls the observers as they stood when it began: one added during
// the post waits for the next, and one removed during it (by an earlier
// observer, or by itself) is not called. Owners remove themselves before
// they go.
class NotificationCenter {
public:
    using Callback = std::function<void()>;

    static NotificationCenter& instance();

    // Observing a name again replaces the owner's callback for it, in its place.
    void addObserver(const void* owner, const std::string& name, Callback callback);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    // Every observer of every owner; for tests and a program's end.
    void clear();

    void post(const std::string& name);

    std::size_t observerCount(const std::string& name) const;

private:
    NotificationCenter() = default;

    struct Observer {
        const void* owner = nullptr;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    using Entry = std::shared_ptr<Observer>;

    void drop(const std::function<bool(const Observer&)>& which);

    std::vector<Entry> m_observers;
    const std::thread::id m_mainThread = std::this_thread::get_id();
};

}  // namespace engine
