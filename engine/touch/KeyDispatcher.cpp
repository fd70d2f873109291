/*
 * Offers a key press to the registered handlers, newest first, and stops at the first that takes
 * it. Removal only marks an entry; compact erases marked and dead ones once no dispatch is
 * running. Handlers may therefore add, remove or dispatch from inside keyPressed.
 */
#include "engine/touch/KeyDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {

KeyDispatcher& KeyDispatcher::instance() {
    // Never deleted, so it can still be used while static objects are destroyed at exit.
    static KeyDispatcher* const dispatcher = new KeyDispatcher();
    return *dispatcher;
}

void KeyDispatcher::reset() {
    for (auto& entry : m_entries) {
        entry->removed = true;
    }
    compact();
}

void KeyDispatcher::addHandler(KeyHandler* handler) {
    if (!handler) {
        ENGINE_CHECK_FAILED("null key handler");
        return;
    }
    removeHandler(handler);
    auto entry = std::make_unique<Entry>();
    entry->handler = handler;
    // The plain address is only compared, so an entry can be matched without asking the weak
    // handler.
    entry->key = handler;
    m_entries.push_back(std::move(entry));
}

void KeyDispatcher::removeHandler(KeyHandler* handler) {
    for (auto& entry : m_entries) {
        if (entry->key == handler) {
            entry->removed = true;
        }
    }
    compact();
}

bool KeyDispatcher::hasHandler(const KeyHandler* handler) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [handler](const auto& entry) {
        return entry->key == handler && !entry->removed && entry->handler;
    });
}

bool KeyDispatcher::dispatch(Key key) {
    // Handlers added during the call are not asked for this press. The pointers stay valid because
    // entries are allocated singly and none is erased while the depth is above 0.
    std::vector<Entry*> order;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        order.push_back(it->get());
    }
    ++m_dispatchDepth;
    bool handled = false;
    for (Entry* entry : order) {
        if (entry->removed || !entry->handler) {
            continue;
        }
        // Keeps the handler alive through its own call, even if it drops its last other reference
        // there.
        const RefPtr<Ref> hold(entry->handler.ref());
        if (entry->handler->keyPressed(key)) {
            handled = true;
            break;
        }
    }
    --m_dispatchDepth;
    compact();
    return handled;
}

void KeyDispatcher::compact() {
    // In a nested dispatch the outer loop still holds entry pointers, so erasing waits for the
    // outermost call.
    if (m_dispatchDepth > 0) {
        return;
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const auto& entry) { return entry->removed || !entry->handler; }),
                    m_entries.end());
}

}  // namespace engine
