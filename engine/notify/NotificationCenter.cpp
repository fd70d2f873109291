/*
 * Keeps one list of observers in order of registration and calls those whose name matches a post.
 * Entries are shared pointers, so a post works through its own list of them while callbacks change
 * `m_observers`. The `removed` flag links the two: it is set on an entry that leaves
 * `m_observers`, and a post under way skips entries that carry it.
 */
#include "engine/notify/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

// The center is built on the first call, and the thread that makes that call becomes the one
// `post` accepts.
NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Callback callback) {
    for (Entry& entry : m_observers) {
        if (entry->owner == owner && entry->name == name) {
            // A post under way keeps calling what it began with.
            entry->removed = true;
            // A new entry takes the slot instead of a new callback in the old entry, so a callback
            // that replaces itself is not destroyed while it runs.
            entry = std::make_shared<Observer>(Observer{owner, name, std::move(callback)});
            return;
        }
    }
    m_observers.push_back(std::make_shared<Observer>(Observer{owner, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    drop([&](const Observer& o) { return o.owner == owner && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    drop([&](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::clear() {
    drop([](const Observer&) { return true; });
}

void NotificationCenter::drop(const std::function<bool(const Observer&)>& which) {
    // The predicate also marks what it removes; the observers that stay keep their order.
    const auto gone = std::remove_if(m_observers.begin(), m_observers.end(), [&](const Entry& entry) {
        if (!which(*entry)) {
            return false;
        }
        entry->removed = true;
        return true;
    });
    m_observers.erase(gone, m_observers.end());
}

void NotificationCenter::post(const std::string& name) {
    if (std::this_thread::get_id() != m_mainThread) {
        ENGINE_CHECK_FAILED(("notice posted off the main thread: " + name).c_str());
        return;
    }
    std::vector<Entry> called;
    for (const Entry& entry : m_observers) {
        if (entry->name == name) {
            called.push_back(entry);
        }
    }
    for (const Entry& entry : called) {
        if (!entry->removed) {
            // The entry is held here, so a callback that removes itself runs to its end.
            entry->callback();
        }
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(m_observers.begin(), m_observers.end(),
                                                  [&](const Entry& entry) { return entry->name == name; }));
}

}  // namespace engine
