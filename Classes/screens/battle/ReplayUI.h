#pragma once

#include "fort/hub/NotifyListener.h"
#include "screens/battle/BattleHudRules.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgFont;

// The overlay while a recorded battle plays back: the destruction and the
// stars as they are earned again, the playback speed (1, 2 or 4 times) and
// the way home; the end of the log opens the replay-over message box.
// During the tutorial's opening replay it hides itself or its stars.
class ReplayUI : public UIForm, public fort::NotifyListener {
public:
    static ReplayUI* create();
    bool init() override;
    ~ReplayUI() override;

    // Handles 5 (destruction), 7 (the town hall fell), 18 (the log's end).
    bool onNotify(int id) override;

    void refreshInfo();
    void showStars();
    // The tutorial's view: at (0, 5) only the mask shows.
    void refresh();

    // Buttons.
    void menuBackCallback(engine::Ref* sender);
    void setSpeed(engine::Ref* sender);

    UIImage* starImages[3] = {nullptr, nullptr, nullptr};
    UIImgFont* percentLabel = nullptr;
    UIImgFont* speedLabel = nullptr;
    UIButton* backButton = nullptr;
    UIButton* speedButton = nullptr;
    UIImage* scorePlate = nullptr;
    UIImage* titleImage = nullptr;
    battle_hud::StarCount stars;

private:
    void addLayout();
    void showSpeed();
};
