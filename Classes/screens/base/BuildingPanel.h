#pragma once

#include <array>
#include <vector>

#include "screens/base/BuildingStats.h"
#include "ui/UIForm.h"

class UIImage;
class UIImgBMFont;
class UIThreeImage2;

namespace fort {
struct BuildingInfo;
}

// The layout the building information and upgrade dialogs share: the big
// panel with its title, close button, the three stat rows (icon, bar back,
// bar, highlight strip, text) and the building's art. The widgets are the
// form's children; this only keeps pointers to them.
class BuildingPanel {
public:
    static constexpr int kPanelWidth = 960;
    static constexpr int kRows = 3;

    // Builds the panel into the form; with next bars (the upgrade dialog) each
    // row also gets a bar of the next level below the current one.
    void build(UIForm& form, UIButton::Callback close, bool withNextBars);
    // Row texts come last in the upgrade dialog, above its button layer.
    void addRowTexts(UIForm& form);
    // Every row hidden but the heart; texts emptied.
    void clearRows();
    // Shows a row: its back, bar(s), strip and icon at its place.
    void showRow(int index, const building_stats::Row& row);
    // The art of a row's pictures ("%s_2", and the kinds' overlays), scaled
    // to 300 wide at (0, 280); walls have none.
    void addArt(UIForm& form, const fort::BuildingInfo& row);

    float panelHeight = 640;
    UIImgBMFont* title = nullptr;
    UIImage* art = nullptr;  // the last picture drawn
    // By building_stats::Icon.
    std::array<UIImage*, 5> icons{};
    std::array<UIThreeImage2*, kRows> backs{};
    std::array<UIThreeImage2*, kRows> nextBars{};
    std::array<UIThreeImage2*, kRows> bars{};
    std::array<UIThreeImage2*, kRows> strips{};
    std::array<UIImgBMFont*, kRows> texts{};
};
