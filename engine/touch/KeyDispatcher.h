#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/touch/WeakInterface.h"

namespace engine {

// The two hardware keys the game listens to.
enum class Key { Back, Menu };

class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    // True when the key was handled: it goes to no other handler.
    virtual bool keyPressed(Key key) = 0;
};

// Hands key presses to the handlers, the last registered first, until one
// handles it. Handlers are not owned; the lifetime rules are the touch
// dispatcher's (retained during the call, skipped once dead).
class KeyDispatcher {
public:
    static KeyDispatcher& instance();
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    void reset();
    // Registering again moves the handler to the front.
    void addHandler(KeyHandler* handler);
    void removeHandler(KeyHandler* handler);
    bool hasHandler(const KeyHandler* handler) const;

    // Injection from the platform, the host and tests; true when handled.
    bool dispatch(Key key);

private:
    struct Entry {
        WeakInterface<KeyHandler> handler;
        const KeyHandler* key;
        bool removed = false;
    };

    KeyDispatcher() = default;
    void compact();

    // The front (first asked) is the end of the list.
    std::vector<std::unique_ptr<Entry>> m_entries;
    int m_dispatchDepth = 0;
};

}  // namespace engine
