#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace fort {

// The delivery discipline both hubs share. Listeners are called in
// registration order; one returning false ends the calls of that delivery
// (the walk still goes on to drop marked entries). While any delivery runs,
// nothing is erased: a removed listener is marked and dropped when a walk
// reaches it, entries added are appended and reached by the running walk.
// Whatever a delivery leaves marked is dropped when the outermost delivery
// ends, so between deliveries the list holds live listeners only.
//
// Dropping a listener calls the drop hook (the server-message hub's release
// call); forgetting one, for a listener being destroyed, calls nothing.
template <class Listener>
class ListenerList {
public:
    using DropHook = void (*)(Listener&);

    explicit ListenerList(DropHook onDrop = nullptr) : m_onDrop(onDrop) {}
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Appends the listener; one already registered moves to the end (during a
    // delivery, once that delivery is over, so the running walk is undisturbed).
    void add(Listener* listener);
    // Marks the listener; dropped at once when no delivery runs.
    void remove(Listener* listener);
    // Takes a listener that is being destroyed out without any call.
    void forget(const Listener* listener);
    // Empties the list without any call.
    void clear();

    // Calls call(listener) -> bool on each listener in order.
    template <class Call>
    void deliver(Call call);

    bool isDelivering() const { return m_depth > 0; }
    // Whether the listener has an entry (marked or not).
    bool contains(const Listener* listener) const { return find(listener) < m_entries.size(); }
    // The registered listeners that are not marked, in order.
    std::vector<Listener*> listeners() const;

private:
    struct Entry {
        Listener* listener;  // null once dropped or forgotten
        bool removed;
    };

    std::size_t find(const Listener* listener) const;
    void drop(std::size_t index);
    bool dropMarked();
    bool applyMoves();
    void settle();
    void eraseEmpty();

    std::vector<Entry> m_entries;
    std::vector<Listener*> m_moves;
    int m_depth = 0;
    DropHook m_onDrop;
};

template <class Listener>
std::size_t ListenerList<Listener>::find(const Listener* listener) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (listener && m_entries[i].listener == listener) {
            return i;
        }
    }
    return m_entries.size();
}

template <class Listener>
void ListenerList<Listener>::add(Listener* listener) {
    if (!listener) {
        return;
    }
    const std::size_t index = find(listener);
    if (index == m_entries.size()) {
        m_entries.push_back({listener, false});
    } else if (isDelivering()) {
        m_entries[index].removed = false;
        if (std::find(m_moves.begin(), m_moves.end(), listener) == m_moves.end()) {
            m_moves.push_back(listener);
        }
    } else {
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
        m_entries.push_back({listener, false});
    }
}

template <class Listener>
void ListenerList<Listener>::remove(Listener* listener) {
    const std::size_t index = find(listener);
    if (index == m_entries.size()) {
        return;
    }
    m_entries[index].removed = true;
    if (!isDelivering()) {
        settle();
    }
}

template <class Listener>
void ListenerList<Listener>::forget(const Listener* listener) {
    const std::size_t index = find(listener);
    if (index < m_entries.size()) {
        m_entries[index].listener = nullptr;
    }
    m_moves.erase(std::remove(m_moves.begin(), m_moves.end(), listener), m_moves.end());
    if (!isDelivering()) {
        eraseEmpty();
    }
}

template <class Listener>
void ListenerList<Listener>::clear() {
    m_moves.clear();
    if (isDelivering()) {
        for (Entry& entry : m_entries) {
            entry.listener = nullptr;
        }
    } else {
        m_entries.clear();
    }
}

template <class Listener>
template <class Call>
void ListenerList<Listener>::deliver(Call call) {
    ++m_depth;
    bool stopped = false;
    // Indexes, not iterators: the list may grow during a call.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].listener) {
            continue;
        }
        if (m_entries[i].removed) {
            drop(i);
            continue;
        }
        if (stopped) {
            continue;
        }
        if (!call(*m_entries[i].listener)) {
            stopped = true;
        }
        if (m_entries[i].listener && m_entries[i].removed) {
            drop(i);
        }
    }
    if (--m_depth == 0) {
        settle();
    }
}

template <class Listener>
std::vector<Listener*> ListenerList<Listener>::listeners() const {
    std::vector<Listener*> live;
    for (const Entry& entry : m_entries) {
        if (entry.listener && !entry.removed) {
            live.push_back(entry.listener);
        }
    }
    return live;
}

template <class Listener>
void ListenerList<Listener>::drop(std::size_t index) {
    Listener* const listener = m_entries[index].listener;
    // Empty first: the hook may destroy the listener or change the list.
    m_entries[index].listener = nullptr;
    if (m_onDrop) {
        m_onDrop(*listener);
    }
}

template <class Listener>
bool ListenerList<Listener>::dropMarked() {
    bool dropped = false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].listener && m_entries[i].removed) {
            drop(i);
            dropped = true;
        }
    }
    return dropped;
}

template <class Listener>
bool ListenerList<Listener>::applyMoves() {
    const std::vector<Listener*> moves = std::move(m_moves);
    m_moves.clear();
    for (Listener* listener : moves) {
        const std::size_t index = find(listener);
        if (index < m_entries.size()) {
            const Entry moved = m_entries[index];
            m_entries[index].listener = nullptr;
            m_entries.push_back(moved);
        }
    }
    return !moves.empty();
}

template <class Listener>
void ListenerList<Listener>::settle() {
    // Counted as a delivery, so that drop hooks changing the list only mark.
    ++m_depth;
    bool changed = true;
    while (changed) {
        const bool dropped = dropMarked();
        const bool moved = applyMoves();
        changed = dropped || moved;
    }
    --m_depth;
    eraseEmpty();
}

template <class Listener>
void ListenerList<Listener>::eraseEmpty() {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& entry) { return entry.listener == nullptr; }),
                    m_entries.end());
}

}  // namespace fort
