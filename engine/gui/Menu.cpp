/*
 * Follows one touch over the menu's items as a two-state machine. touchBegan moves it from Waiting
 * to Tracking, and a lift, a cancel or leaving the stage brings it back. The hit test runs on
 * landing and on each move; lifting activates the item last selected without testing again.
 */
#include "engine/gui/Menu.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createInitialized<Menu>();
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    Menu* const menu = create();
    if (menu) {
        for (MenuItem* item : items) {
            menu->addChild(item);
        }
    }
    return menu;
}

bool Menu::init() {
    if (!TouchLayer::init()) {
        return false;
    }
    const Director& director = Director::instance();
    const Size visible = director.visibleSize();
    setPosition(director.visibleOrigin() + Vec2(visible.width / 2, visible.height / 2));
    setTouchEnabled(true);
    return true;
}

bool Menu::isHittable(const Node* child, Vec2 worldPoint) {
    // Children that are not menu items fail the cast and are passed over, which is what makes the
    // static_cast in itemForTouch valid.
    const auto* item = dynamic_cast<const MenuItem*>(child);
    return item && item->isVisibleInTree() && item->isEnabled() && item->containsWorldPoint(worldPoint);
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    const Vec2 point = touch.location();
    for (Node* child : children()) {
        if (isHittable(child, point)) {
            return static_cast<MenuItem*>(child);
        }
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    if (m_state != State::Waiting || !m_enabled || !isVisibleInTree()) {
        return false;
    }
    MenuItem* const item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    m_selected = item;
    m_state = State::Tracking;
    item->selected();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    MenuItem* const item = itemForTouch(touch);
    MenuItem* const old = m_selected.get();
    // Moves within one item cause no repeated calls. Off every item the selection becomes null
    // while tracking goes on, so sliding back selects again.
    if (item == old) {
        return;
    }
    if (old) {
        old->unselected();
    }
    m_selected = item;
    if (item) {
        item->selected();
    }
}

void Menu::touchEnded(const Touch&) {
    const RefPtr<MenuItem> item(m_selected.get());
    // Selection and state are cleared before the item is called: if its callback removes the menu,
    // onExit finds it Waiting and does not unselect the item twice.
    m_selected = nullptr;
    m_state = State::Waiting;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(const Touch&) {
    const RefPtr<MenuItem> item(m_selected.get());
    m_selected = nullptr;
    m_state = State::Waiting;
    if (item) {
        item->unselected();
    }
}

void Menu::onExit() {
    if (m_state == State::Tracking) {
        if (MenuItem* const item = m_selected.get()) {
            item->unselected();
        }
        m_selected = nullptr;
        m_state = State::Waiting;
    }
    TouchLayer::onExit();
}

}  // namespace engine
