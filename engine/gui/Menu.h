#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/MenuItem.h"
#include "engine/touch/TouchLayer.h"

namespace engine {

// A touch layer whose menu-item children react to one finger at a time: the
// item under the finger is selected when it lands, the selection follows the
// finger, and the item under it when it is lifted is activated. A menu claims
// (and swallows) a touch only when it lands on an enabled, visible item.
//
// A new menu stands at the centre of the visible area: its items are placed
// relative to the centre of the screen.
class Menu : public TouchLayer {
public:
    Menu() = default;
    enum class State { Waiting, Tracking };

    static Menu* create();
    static Menu* create(const std::vector<MenuItem*>& items);
    bool init() override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    State state() const { return m_state; }
    MenuItem* selectedItem() const { return m_selected.get(); }

    // The first child, from the first to the last, that is an enabled menu
    // item shown on screen with the touch on its content rectangle.
    MenuItem* itemForTouch(const Touch& touch) const;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    // A menu leaving the stage loses its touch: the selection is undone.
    void onExit() override;

protected:
    void setState(State state) { m_state = state; }
    void setSelectedItem(MenuItem* item) { m_selected = item; }
    // Whether a child can be hit at the world point.
    static bool isHittable(const Node* child, Vec2 worldPoint);

private:
    bool m_enabled = true;
    State m_state = State::Waiting;
    WeakPtr<MenuItem> m_selected;
};

}  // namespace engine
