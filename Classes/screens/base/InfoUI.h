#pragma once

#include "screens/base/BuildingPanel.h"
#include "ui/UIForm.h"

class UIImgFont;

namespace fort {
class Building;
}

// What the building selected on the map is now: its picture, hit points, its
// main value by kind (store against its size, production, damage or, for
// the hero hall, the size of the hero experience pool), for a troop housing
// the whole army with counts and level stars, and the description of
// "buildingInfo.plist". It only reads.
// The HUD's information button opens it; modal, filled once.
class InfoUI : public UIForm {
public:
    static InfoUI* create();
    bool init() override;

    // Fills the dialog from the map's current building; nothing without one.
    void refreshInfo();

    void menuCloseCallback(engine::Ref* sender);
    // Slides in from below; slides out and closes.
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

    BuildingPanel panel;
    UIImgFont* emptyText = nullptr;  // an image-font text that stays empty

private:
    void showArmy();
    void showArmyEntry(int index, int unitId, int count, bool ownBase);
    void showDescription(int buildingId);
};
