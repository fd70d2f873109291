#pragma once

#include "ui/UIForm.h"

// The overlay while the player looks at another player's base: the visited
// player's name, level and experience, the own gold and grain with their
// capacities, and the way home. A snapshot: nothing on it changes while it
// is open.
class VisitUI : public UIForm {
public:
    static VisitUI* create();
    bool init() override;

    // Home behind the splash; the visit ends once.
    void menuBackCallback(engine::Ref* sender);

private:
    void addVisitedPlayer();
    void addOwnStorage();
};
