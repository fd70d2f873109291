#pragma once

#include <array>
#include <vector>

#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;

// The activity board, opened by the HUD's activity button: the board lines
// on the left, each with its progress, and on the right the selected line's
// current stage (its name, its two conditions with the player's progress,
// the rewards of this stage and of the next) and a claim button once both
// conditions are met. A claim pays the stage, reports it and moves the line
// on. Every reward a stage pays has its slot. Modal; it redraws on its own
// actions only.
class ActivityUI : public UIForm {
public:
    static constexpr float kPanelWidth = 960;
    static constexpr float kPanelHeight = 640;
    static constexpr int kSlots = 5;

    static ActivityUI* create();
    bool init() override;

    void refresh();
    void clear();
    // 100 both conditions met, 50 one, 0 none; -1 a line without stages, -2
    // one without that stage.
    int getProgress(int type0, int type1, int stage) const;

    void pressBtn(engine::Ref* sender);
    void getAward(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void close();

    // One reward slot: its background, icon and amount.
    struct Slot {
        UIImage* block = nullptr;
        UIImage* icon = nullptr;
        UIImgBMFont* amount = nullptr;
    };

    UIButton* closeButton = nullptr;
    std::vector<UIButton*> lineButtons;
    std::vector<UIImage*> lineCurImages;
    std::vector<UIImgBMFont*> linePercentTexts;
    std::vector<UIImgBMFont*> lineNameTexts;
    std::array<Slot, kSlots> rewardSlots{};
    std::array<Slot, kSlots> nextRewardSlots{};
    UIImgBMFont* titleText = nullptr;
    UIButton* claimButton = nullptr;
    UIImage* groupTabLit = nullptr;
    std::array<UIImgBMFont*, 2> conditionTexts{};
    std::array<UIImgBMFont*, 2> progressTexts{};
    int selectedType0 = 1;
    int selectedLine = 1;

private:
    void addFrame();
    void addSlots(std::array<Slot, kSlots>& slots, float y);
    void addLines();
    void addTexts();
    void showLines();
    void showStage();
    void fillSlots(std::array<Slot, kSlots>& slots, int stage);
    static void hideSlots(std::array<Slot, kSlots>& slots);
    static void recountHudBadge();
};
