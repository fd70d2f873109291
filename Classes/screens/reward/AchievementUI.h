#pragma once

#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;

// The achievement window, opened by the HUD's task button: a full-screen
// panel over two lists that the dialog host makes with it, the achievement
// list (ViewAchievement) and the growth-task list (ViewTask), one per tab.
// It opens on the achievement tab and asks the server for the counters;
// until they arrive (notification 16) a loading picture stands on an empty
// panel. Neither tab button shows as opened, so the growth-task tab is not
// offered. Modal; listens to notification 16 while open.
class AchievementUI : public UIForm, public fort::NotifyListener {
public:
    static constexpr float kPanelWidth = 960;
    static constexpr float kPanelHeight = 640;

    static AchievementUI* create();
    ~AchievementUI() override;
    bool init() override;
    bool onNotify(int id) override;

    // The two tabs.
    void showCJ(engine::Ref* sender);
    void showCZRW(engine::Ref* sender);
    // Slides the window and both lists out; the window closes at the end.
    void menuCloseCallback(engine::Ref* sender);
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

    UIImage* loadingImage = nullptr;
    UIButton* achievementTabButton = nullptr;
    UIButton* taskTabButton = nullptr;
    UIImage* achievementTabLit = nullptr;
    UIImage* taskTabLit = nullptr;
    int taskTabActive = 0;

private:
    void addTabs();
};
