#pragma once

#include "ui/UIForm.h"

class UIImgBMFont;

// The small popup that pays the reward of a level gained: the gold, grain
// and gems of the level-up line's stage for that level. Its only way out is
// the claim button, which pays the level shown, records it paid, reports it
// and shows the next level gained (two levels gained at once pay both), or
// closes. Modal.
class LevelUpUI : public UIForm {
public:
    static constexpr float kPanelWidth = 390;
    static constexpr float kPanelHeight = 247;

    static LevelUpUI* create();
    bool init() override;

    // Shows the amounts of the level offered.
    void refresh();
    void getAward(engine::Ref* sender);
    void close();

    UIImgBMFont* goldText = nullptr;
    UIImgBMFont* grainText = nullptr;
    UIImgBMFont* gemText = nullptr;
    // The level whose reward is shown (0: none offered).
    int shownLevel = 0;
};
