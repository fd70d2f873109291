#pragma once

#include <array>

#include "screens/base/LabRules.h"
#include "screens/base/OncePerFrame.h"
#include "ui/UIForm.h"

class UIImage;
class UIImgBMFont;

// The laboratory: the research that runs (its kind's portrait, the remaining
// time counting down and the quick finish with its gem price) or a note that
// none runs, and the seven soldier kinds with their level, the grain price of
// their next level and an upgrade button, which opens the soldier upgrade
// dialog. While a research runs every upgrade button is disabled. Shown in
// place, modal; redrawn every frame.
class LabUI : public UIForm {
public:
    static LabUI* create();
    bool init() override;

    void menuCloseCallback(engine::Ref* sender);
    // Opens the soldier upgrade dialog for the button's kind, unless a research runs.
    void upgrade(engine::Ref* sender);
    // Finishes the research for gems; too few open the gem-shortage box.
    void pressQuickBtn(engine::Ref* sender);
    // The running research and the rows.
    void refresh();
    // The countdown and its price; a full redraw while nothing runs.
    void refreshTime(float dt);

    UIButton* quickButton = nullptr;
    UIImage* runningIcon = nullptr;
    UIImgBMFont* statusLabel = nullptr;
    UIImgBMFont* priceLabel = nullptr;
    std::array<UIButton*, lab_rules::kRows> upButtons{};
    std::array<UIImgBMFont*, lab_rules::kRows> costLabels{};
    std::array<UIImgBMFont*, lab_rules::kRows> levelLabels{};
    std::array<UIImgBMFont*, lab_rules::kRows> rowNotes{};

private:
    void addRow(int row);
    void refreshRows();
    // The seconds left of all running researches: what the quick finish pays for.
    static int runningSeconds();

    OncePerFrame m_press;
};
