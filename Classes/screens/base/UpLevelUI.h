#pragma once

#include "screens/base/BuildingPanel.h"
#include "screens/base/OncePerFrame.h"
#include "ui/UIForm.h"

class UIImage;
class UIImgBMFont;
class UIThreeImage2;

// The building selected on the map against its next level: the bars of both
// levels, the refusals known in advance (town hall too low, store too small
// for the price), what a town hall or barracks unlocks, the cost in the
// money's colour, the upgrade time, and the button that starts the upgrade.
// The HUD's upgrade button opens it; modal, filled once.
class UpLevelUI : public UIForm {
public:
    static UpLevelUI* create();
    bool init() override;

    // Fills the dialog from the map's current building; nothing without one.
    void refreshInfo();

    // Starts the upgrade (a refusal opens the message box) and closes at once.
    void menuUpCallback(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    // Slides in from below; slides out and closes.
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

    BuildingPanel panel;
    UIButton* upButton = nullptr;
    UIImgBMFont* costText = nullptr;
    UIImage* costGoldIcon = nullptr;
    UIImage* costGrainIcon = nullptr;
    UIImgBMFont* refusalText = nullptr;
    UIThreeImage2* refusalBack = nullptr;

private:
    // The refusal line; true when one is shown.
    bool showRefusal(const fort::BuildingInfo& next);
    void showUnlocks(const fort::BuildingInfo& cur, const fort::BuildingInfo& next);
    void showCost(const fort::BuildingInfo& next);
    void showTime(const fort::BuildingInfo& next);

    OncePerFrame m_press;
};
