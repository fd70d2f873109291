/*
 * Runs the achievement window with its two tabs, whose lists are separate views held by the host.
 * Opening the window or its achievement tab sends a request and shows the loading picture; the
 * AchievementChanged notification then hides that picture and shows the refreshed list. The task
 * tab shows its view at once. taskTabActive tells the notification which tab is in front, and
 * closing slides the window and both lists out.
 */
#include "screens/reward/AchievementUI.h"

#include "engine/base/Create.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "screens/reward/RewardKit.h"
#include "screens/reward/ViewAchievement.h"
#include "screens/reward/ViewTask.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIThreeImage2.h"

namespace {

using namespace reward_screens;

constexpr float kTabX = 40;
constexpr float kTabGap = 10;
constexpr float kTabBelowTop = 68;
constexpr float kLitBelowTop = 74;

}  // namespace

AchievementUI* AchievementUI::create() {
    return engine::createInitialized<AchievementUI>();
}

// The listener list holds this window by plain pointer, so it must be taken out before the object
// is gone.
AchievementUI::~AchievementUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool AchievementUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    // Registered before the request below is sent, so that the notification about its answer finds
    // this window listening.
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    panel(*this, "ui_main_back_big", static_cast<int>(kPanelWidth), engine::Rect(34, 0, 1, 640), 0, 0);
    addTabs();
    if (UIButton* const closeButton =
            addButton(frameOf("ui_btn_close"), this, &AchievementUI::menuCloseCallback, 1)) {
        const engine::Size size = closeButton->contentSize();
        closeButton->setPosition(kPanelWidth - size.width - 10, kPanelHeight - size.height - 10);
    }
    loadingImage = image(*this, "ui_achievement_loading", 0, 200, 1);
    if (loadingImage) {
        loadingImage->setPosition((kPanelWidth - sizeOf(loadingImage).width) / 2, 200);
    }
    fort::HttpClient::getSingleton().requestAchievement();
    const engine::Vec2 target = centredOrigin(kPanelWidth, kPanelHeight);
    // The final position is set first because showFX takes its starting x from it; the slide is
    // then straight down.
    setPosition(target);
    showFX(target);
    setMe_ModalForm();
    return true;
}

void AchievementUI::addTabs() {
    achievementTabButton = at(addButton(frameOf("ui_achievement_btn_cj"), this, &AchievementUI::showCJ, 1), kTabX,
                              kPanelHeight - kTabBelowTop);
    // The second tab follows the measured width of the first: a button 120 wide puts it at 40 +
    // 120 + 10 = 170.
    const float second = kTabX + sizeOf(achievementTabButton).width + kTabGap;
    taskTabButton = at(addButton(frameOf("ui_achievement_btn_czrw"), this, &AchievementUI::showCZRW, 1), second,
                       kPanelHeight - kTabBelowTop);
    achievementTabLit = image(*this, "ui_achievement_btn_cj_l", kTabX, kPanelHeight - kLitBelowTop, 1);
    taskTabLit = image(*this, "ui_achievement_btn_czrw_l", second, kPanelHeight - kLitBelowTop, 1);
    setShown(achievementTabButton, false);
    setShown(taskTabButton, false);
    setShown(taskTabLit, false);
}

// For either tab the button and its lit picture are shown in turn, so the tab in front cannot be
// pressed again. The achievement list itself is left alone here; onNotify makes it visible once
// the data has changed.
void AchievementUI::showCJ(engine::Ref*) {
    taskTabActive = 0;
    setShown(achievementTabButton, false);
    setShown(taskTabButton, true);
    setShown(achievementTabLit, true);
    setShown(taskTabLit, false);
    setShown(loadingImage, true);
    fort::HttpClient::getSingleton().requestAchievement();
    if (GameWorld* const world = host(); world && world->viewTask) {
        world->viewTask->setVisible(false);
    }
}

void AchievementUI::showCZRW(engine::Ref*) {
    taskTabActive = 1;
    setShown(achievementTabButton, true);
    setShown(taskTabButton, false);
    setShown(achievementTabLit, false);
    setShown(taskTabLit, true);
    setShown(loadingImage, false);
    GameWorld* const world = host();
    if (world && world->viewAchievement) {
        world->viewAchievement->setVisible(false);
    }
    if (world && world->viewTask) {
        world->viewTask->setVisible(true);
    }
}

bool AchievementUI::onNotify(int id) {
    // An answer that arrives after the player has moved to the task tab is dropped, or the
    // achievement list would appear over the tasks. Coming back sends a new request.
    if (id != fort::NotifyId::AchievementChanged || taskTabActive != 0) {
        return true;
    }
    setShown(loadingImage, false);
    if (GameWorld* const world = host(); world && world->viewAchievement) {
        world->viewAchievement->setVisible(true);
        world->viewAchievement->refresh();
    }
    return true;
}

// The lists are not part of this form, so each must be told to slide out as well.
void AchievementUI::menuCloseCallback(engine::Ref*) {
    closeFX();
    GameWorld* const world = host();
    if (world && world->viewAchievement) {
        world->viewAchievement->closeFX();
    }
    if (world && world->viewTask) {
        world->viewTask->closeFX();
    }
}

void AchievementUI::showFX(engine::Vec2 target) {
    dialog_slide::slideIn(*this, engine::Vec2(position().x, windowHeight()), target);
}

// The window comes in from above and leaves below, at y = -windowHeight. close is handed to the
// slide instead of being called here, so the window is still there to be moved.
void AchievementUI::closeFX() {
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -windowHeight()), [this] { close(); });
}

void AchievementUI::close() {
    if (GameWorld* const world = host()) {
        world->hideAchievementUI();
    }
}
