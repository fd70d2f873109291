/*
 * Holds the state, callback and hit test of an item that a menu drives through selected,
 * unselected and activate.
 */
#include "engine/gui/MenuItem.h"

#include "engine/base/Create.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createInitialized<MenuItem>(std::move(callback));
}

bool MenuItem::init(Callback callback) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_callback = std::move(callback);
    return true;
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::activate() {
    // Calling an empty std::function would throw, so an item without a callback does nothing.
    if (!m_enabled || !m_callback) {
        return;
    }
    const RefPtr<MenuItem> hold(this);
    // A copy: the callback may replace itself.
    const Callback callback = m_callback;
    callback(this);
}

Rect MenuItem::rect() const {
    // At position (100, 50) with its anchor at (20, 10) points and scale 2, the origin is (60,
    // 30). Rotation is not taken into account here, whereas containsWorldPoint converts the point
    // into the item's own space.
    const Vec2 origin = position() - Vec2(anchorPointInPoints().x * scaleX(), anchorPointInPoints().y * scaleY());
    return Rect(origin, Size(contentSize().width * scaleX(), contentSize().height * scaleY()));
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), contentSize()).contains(local);
}

}  // namespace engine
