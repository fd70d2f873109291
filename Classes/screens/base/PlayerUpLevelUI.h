#pragma once

#include "screens/base/OncePerFrame.h"
#include "screens/base/SoldierPanel.h"
#include "ui/UIForm.h"

class UIImgFont;

// The soldier upgrade dialog, opened from the laboratory for the kind in the
// player state's selected unit: the kind at the player's level against its
// next level, the grain price of the research and the button that starts it.
// The button follows the laboratory: disabled while a research runs. Shown
// in place, modal; closing sets the selected unit back to 0.
class PlayerUpLevelUI : public UIForm {
public:
    static PlayerUpLevelUI* create();
    bool init() override;

    void menuCloseCallback(engine::Ref* sender);
    // Starts the research of the next level.
    void upCallback(engine::Ref* sender);

    SoldierPanel panel;
    UIButton* upButton = nullptr;
    UIImgFont* priceLabel = nullptr;

private:
    void closeNow();
    // The button is there only while the laboratory is idle.
    void followLaboratory(float dt);

    OncePerFrame m_press;
};
