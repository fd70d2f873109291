#pragma once

#include "ui/UIForm.h"

class UIButton;
class UIImgBMFont;

// The stage chooser (no screen opens it; the host has its pair): two tracks
// of fifty stages, campaign stages 1 to 50 and defence stages 1001 to 1050,
// each showing the next stage that has fewer than three stars and a button
// that starts it. Modal.
class PveUI : public UIForm {
public:
    static constexpr float kPanelWidth = 960;
    static constexpr float kPanelHeight = 640;
    static constexpr int kNone = -1;

    static PveUI* create();
    bool init() override;

    void att(engine::Ref* sender);
    void def(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    // In from the left edge growing from half size; out to it.
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

    UIImgBMFont* attackTitle = nullptr;
    UIImgBMFont* defenceTitle = nullptr;
    UIImgBMFont* attackGoldText = nullptr;
    UIImgBMFont* attackOilText = nullptr;
    UIImgBMFont* defenceRewardTexts[2] = {nullptr, nullptr};
    UIButton* attackButton = nullptr;
    UIButton* defenceButton = nullptr;
    // 0-based index of each track's next stage, or kNone.
    int nextAttackStage = kNone;
    int nextDefenceStage = kNone;

private:
    void addLayout();
    void showTracks();
};
