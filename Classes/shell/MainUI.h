#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "fort/hub/NotifyListener.h"
#include "fort/hub/SelectBuildingListener.h"
#include "shell/MainUIRules.h"
#include "ui/UIForm.h"

class UIImage;
class UIImgBMFont;
class UIImgFont;
class UIThreeImage2;

namespace engine {
class Action;
class Node;
class Sprite;
}  // namespace engine

// The head-up display over the own base: around the window's edges the
// player's name, level and experience, trophies, gold and grain with their
// capacities, gems, hero souls, workers and the shield time; the buttons to
// the other screens with three count badges; a level-up picture; the band on
// which server notices scroll; and along the bottom the context bar of the
// selected building (MainUIContextBar.cpp). It shows stored mails through
// the message box one at a time and opens the check-in once per day.
//
// The dialog host opens it at z 1 at the origin (its coordinates are window
// coordinates, origin at the lower left) into its `mainUI` slot. Widget
// pointers point at children the node tree owns; null where a frame is missing.
//
// Split by topic: MainUI.cpp (layout), MainUIInfo.cpp (numbers, badges,
// notices, mails, level-up, the timers), MainUIContextBar.cpp (the bar).
class MainUI : public UIForm, public fort::SelectBuildingListener, public fort::NotifyListener {
public:
    static MainUI* create();
    MainUI();
    ~MainUI() override;
    bool init() override;
    void onExit() override;

    bool onNotify(int id) override;
    void onSelect(bool selected, fort::UserBuildingInfo* record) override;

    // ----- numbers, badges, notices (MainUIInfo.cpp) ---------------------------
    void initInfo();
    void refreshInfo();
    void countShopNums();
    void countAchievementNums();
    void countActivityNums();
    std::string getProtectTimeStr();
    void setProtectTimeStr(float unused);
    void MutUpdate(float dt);
    void delayInit(float unused);
    // Starts a notice scrolling; the seconds until the next one.
    float setNotice(const std::string& text);
    engine::Action* setChgAni(engine::Node* sprite);
    void actionCallback();
    // The newest stored mail as message box 124, when the tutorial is past
    // step 16 and no box is open.
    static void showOldMsg();
    // The task chain's signals (through the dialog hooks): the current task
    // completed (claimable), or the chain ended. The HUD keeps them; it marks
    // nothing, since no screen in play offers the task list.
    void showQuickTask(bool completed) { quickTaskCompleted = completed; }
    void hideQuickTask() { quickTaskCompleted = false; }
    void openQuickTask(engine::Ref* sender);
    static void hideArrow(engine::Node* node, void* data);
    void guide() {}
    void opentaskUI(engine::Ref*) {}
    void initName(float unused);
    void showLevelUp();

    // ----- the HUD's buttons -------------------------------------------------------
    void menuAttackCallback(engine::Ref* sender);
    void menuShopCallback(engine::Ref* sender);
    void menuChatCallback(engine::Ref* sender);
    void menuActivityCallback(engine::Ref* sender);
    void menuLotteryCallback(engine::Ref* sender);
    void openAchievementUI(engine::Ref* sender);
    void openRankingUI(engine::Ref* sender);
    void openSettingUI(engine::Ref* sender);
    void addWorkCallBack(engine::Ref* sender);
    void addProtectCallBack(engine::Ref* sender);
    void addGemCallBack(engine::Ref* sender);

    // ----- the context bar (MainUIContextBar.cpp) ----------------------------------
    void playerEffect(int kind);
    void onRefurbishBuildingBtn();
    void menuInfoCallback(engine::Ref* sender);
    void menuUpLevelCallback(engine::Ref* sender);
    void menuBarrackCallback(engine::Ref* sender);
    void menuCancelCallback(engine::Ref* sender);
    void menuFastCallback(engine::Ref* sender);
    void menuHPCallback(engine::Ref* sender);
    void menuChucaoCallback(engine::Ref* sender);
    void menuKsChucaoCallback(engine::Ref* sender);
    void menuHeroCallback(engine::Ref* sender);
    void menuPeizhiCallback(engine::Ref* sender);
    void menuAllianceCallback(engine::Ref* sender);
    void menuResearchCallback(engine::Ref* sender);
    void onSelectRow(engine::Ref* sender);
    void onSelectRotate(engine::Ref* sender);
    void onSelectUpdate(engine::Ref* sender);

    UIButton* contextButton(main_ui::ContextButton which) const {
        return m_context[static_cast<std::size_t>(which)];
    }

    // ----- widgets ---------------------------------------------------------------------
    // Number labels.
    UIImgBMFont* goldLabel = nullptr;
    UIImgBMFont* goldCapacityLabel = nullptr;
    UIImgBMFont* oilLabel = nullptr;
    UIImgBMFont* oilCapacityLabel = nullptr;
    UIImgBMFont* gemLabel = nullptr;
    UIImgBMFont* workerLabel = nullptr;
    UIImgBMFont* levelLabel = nullptr;
    UIImgBMFont* expLabel = nullptr;
    UIImgBMFont* cupLabel = nullptr;
    UIImgBMFont* soulLabel = nullptr;
    UIImgBMFont* nameLabel = nullptr;
    UIImgBMFont* shieldLabel = nullptr;
    // Bars.
    UIThreeImage2* expBar = nullptr;
    UIThreeImage2* goldBar = nullptr;
    UIThreeImage2* oilBar = nullptr;
    // Icons that pulse when the money changes.
    UIImage* goldIcon = nullptr;
    UIImage* oilIcon = nullptr;
    UIImage* gemIcon = nullptr;
    UIImage* soulIcon = nullptr;
    // Badges: a picture and a number each.
    UIImage* shopBadge = nullptr;
    UIImgFont* shopBadgeNumber = nullptr;
    UIImage* taskBadge = nullptr;
    UIImgFont* taskBadgeNumber = nullptr;
    UIImage* activityBadge = nullptr;
    UIImgFont* activityBadgeNumber = nullptr;
    // Buttons of the HUD.
    UIButton* shopButton = nullptr;
    UIButton* attackButton = nullptr;
    UIButton* lotteryButton = nullptr;
    UIButton* chatButton = nullptr;
    UIButton* activityButton = nullptr;
    UIButton* taskButton = nullptr;
    UIButton* rankingButton = nullptr;
    UIButton* settingButton = nullptr;
    UIButton* workerGetButton = nullptr;
    UIButton* shieldGetButton = nullptr;
    UIButton* gemGetButton = nullptr;
    UIImage* levelUpPicture = nullptr;
    // The context bar's price labels and small money icons.
    UIImgBMFont* upLevelPrice = nullptr;
    UIImage* upLevelGoldIcon = nullptr;
    UIImage* upLevelOilIcon = nullptr;
    UIImgBMFont* removePrice = nullptr;
    UIImage* removeGoldIcon = nullptr;
    UIImage* removeOilIcon = nullptr;
    UIImgBMFont* finishRemovePrice = nullptr;
    UIImgBMFont* heroHealPrice = nullptr;
    // The buttons shown for the current selection, left to right.
    std::vector<UIButton*> shownButtons;

    // ----- state -----------------------------------------------------------------------
    bool quickTaskCompleted = false;
    int lastGold = -1;
    int lastOil = -1;
    int shieldSeconds = 0;
    engine::RefPtr<engine::Action> goldPulse;
    engine::RefPtr<engine::Action> oilPulse;
    engine::Sprite* noticeBand = nullptr;
    UIImgBMFont* noticeLabel = nullptr;
    float noticeTime = -1.0f;
    float noticeDistance = 0.0f;

private:
    // Layout (MainUI.cpp).
    void buildTopLeft();
    void buildTopRight();
    void buildButtons();
    void buildCaptionsAndNumbers();
    void buildContextBar();
    void buildLevelUpAndNotices();
    UIThreeImage2* bar(const char* frame, int width, const engine::Rect& cap, float x, float yFromTop);
    UIButton* button(const char* frame, void (MainUI::*callback)(engine::Ref*));
    UIImgBMFont* text(int size, int width, int alignment, float x, float y, const std::string& initial = "");
    void badge(UIImage*& picture, UIImgFont*& number, int numberSize);
    // Context bar (MainUIContextBar.cpp).
    void hideContextBar();
    void showButtons(const std::vector<main_ui::ContextButton>& buttons);
    void showPrices();
    void setPriceLabel(UIImgBMFont* label, UIImage* goldIcon, UIImage* oilIcon, int cost, int moneyCode);
    bool isShown(main_ui::ContextButton which) const;
    bool tutorialAllows(int id) const;
    void tutorialOnSelect(int state, int id) const;
    void pointTutorialBack() const;
    // Info (MainUIInfo.cpp).
    void fillNumbers(bool roll);
    void pulseOnMoneyChange();
    void stepNotice(float dt);
    void showBadge(UIImage* picture, UIImgFont* number, int count) const;

    std::array<UIButton*, main_ui::kContextButtons> m_context{};
    engine::Node* m_noticeBox = nullptr;
    bool m_listening = false;
};
