#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// Something a menu can press: selected while a finger is on it, activated
// when the finger is lifted over it. Its hit rectangle is its frame: the
// content rectangle placed in the parent's coordinates.
class MenuItem : public Node {
public:
    MenuItem() = default;
    using Callback = std::function<void(MenuItem* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    using Node::init;
    bool init(Callback callback);

    // The finger landed on the item (or slid onto it).
    virtual void selected();
    // The finger left it, was lifted or the touch was cancelled.
    virtual void unselected();
    // Runs the callback when enabled; the item lives until the callback returns.
    virtual void activate();

    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(m_callback); }

    // The frame in the parent's coordinates.
    Rect rect() const;
    // Whether a world point lies on the item's content rectangle, edges included.
    bool containsWorldPoint(Vec2 worldPoint) const;

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace engine
