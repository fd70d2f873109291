#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ui/UIForm.h"

class UIThreeImage2;

namespace fort {
struct SoldierInfo;
}

// What the soldier dialogs show of one kind: its current level, the kind's
// top level and, in the upgrade dialog, the next level, with the three
// statistic bars (hit points, damage, training cost) and six facts.
namespace soldier_stats {

// The three rows of the dialogs, from the player's selected unit id.
struct Levels {
    const fort::SoldierInfo* current = nullptr;
    const fort::SoldierInfo* top = nullptr;
    const fort::SoldierInfo* next = nullptr;  // the upgrade dialog's
};
Levels levelsOf(int selectedId);

// The six facts as label and value texts, in their order.
std::vector<std::pair<std::string, std::string>> facts(const fort::SoldierInfo& unit);

}  // namespace soldier_stats

// The layout the soldier upgrade and information dialogs share.
class SoldierPanel {
public:
    static constexpr int kPanelWidth = 960;

    // Builds it into the form for the selected unit; with next (the upgrade
    // dialog) every bar gets the next level's bar under it and the texts
    // the gains. A unit without a table row shows its frame alone (logged).
    void build(UIForm& form, int selectedId, bool withNext, const UIButton::Callback& close);

    float panelHeight = 640;
    soldier_stats::Levels levels;
    // Hit points, damage, training cost: the current level's bars.
    std::array<UIThreeImage2*, 3> bars{};
    std::array<UIThreeImage2*, 3> nextBars{};
    std::array<UIImgBMFont*, 3> texts{};

private:
    void addBars(UIForm& form, bool withNext);
    void addFacts(UIForm& form, const fort::SoldierInfo& unit);
};
