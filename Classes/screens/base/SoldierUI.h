#pragma once

#include "screens/base/SoldierPanel.h"
#include "ui/UIForm.h"

// The soldier information dialog, opened from the barracks' soldier list for
// the kind in the player state's selected unit: the kind's statistics at the
// player's level, read only. Shown in place, modal; closing (close, OK or
// back) sets the selected unit back to 0.
class SoldierUI : public UIForm {
public:
    static SoldierUI* create();
    bool init() override;

    void menuCloseCallback(engine::Ref* sender);

    SoldierPanel panel;
};
