#pragma once

#include <vector>

#include "ui/UIForm.h"

class UIImage;
class UIImgBMFont;
class UIImgFont;

// The panel that closes every battle fought through the battle HUD: won or
// lost, the stars, the destruction, the gold and grain taken (or a campaign
// stage's reward for the stars), the trophies, the soldiers used and, after a
// raid, the two bonus lines. Its one button takes the player home. Modal;
// everything is set once when it opens.
class ScoreUI : public UIForm {
public:
    static ScoreUI* create();
    bool init() override;

    // The return button: home behind the splash, the battle reported.
    void menuCloseCallback(engine::Ref* sender);
    // No button is bound to it: it only closes the screen.
    void menuBackCallback(engine::Ref* sender);

    UIImage* resultImage = nullptr;
    UIImgBMFont* goldLabel = nullptr;
    UIImgBMFont* oilLabel = nullptr;
    UIImgBMFont* cupLabel = nullptr;
    UIImage* leftStar = nullptr;
    UIImage* rightStar = nullptr;
    UIImage* middleStar = nullptr;
    UIImgFont* percentLabel = nullptr;
    UIImage* bonusPlate = nullptr;
    UIImgBMFont* bonusLabel1 = nullptr;
    UIImgBMFont* bonusLabel2 = nullptr;
    // The soldier icons shown, in order (for the screen's readers).
    std::vector<UIImage*> soldierIcons;

private:
    void addPanel();
    bool showResult();
    void showNumbers();
    void showSoldiers();
    void showStars();
    void showBonus();

    float m_width = 0;
};
