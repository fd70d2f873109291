#pragma once

#include <json/forwards.h>

#include <string>

#include "engine/base/WeakPtr.h"
#include "engine/scene/Layer.h"
#include "fort/hub/NetListener.h"

namespace engine {
class Scene;
}
class LoadingUI;

// The first scene: it loads the start-up tables, the loading screen's sheets
// and the image font "scene_normal", shows the splash with the loading
// dialog, loads five more sheets in stages while the bar fills, then
// registers, replays the offline journal or logs in, and one second after
// the deciding "initok" hands over to the main scene. Its own tick keeps the
// glyph atlas, the HTTP client and the staged loading going and shows queued
// server notices in the message box.
//
// The static rules of the background and the foreground live here too.
class BootScene : public engine::Layer, public fort::NetListener {
public:
    // A scene holding a new boot scene; an empty scene when it cannot be made.
    static engine::Scene* scene();
    // Two-phase creation; null when init fails.
    static BootScene* create();
    // Replaces the running scene, or runs the first one.
    static void runScene(engine::Scene* scene);

    bool init() override;
    ~BootScene() override;

    // Only "initok" matters.
    bool onProc(const Json::Value& message) override;

    // After each staged image.
    void onAsyncLoad();
    // The frame tick.
    void onIdle(float dt);
    // The second after the deciding "initok": the main scene.
    void OnSplashTimer(float dt);
    // Schedules the switch as "initok" does; nothing calls it.
    void chg2Game();

    void showLoadingUI();
    // Nothing calls it.
    void hideLoadingUI();

    // The move to the background: the player state pauses.
    static void pause();
    // The foreground rule: nothing before the first pause; within 59 s in an
    // active mode only the troop-housing soldiers come back; else showEx.
    static void show();
    // The full reload: the player state reset and a new boot scene.
    static void showEx();

    LoadingUI* loadingUI() const { return m_loadingUI.get(); }

    // The notice shown last: for the type-125 boxes, newest first.
    static constexpr int kNoticeBoxType = 125;
    // Seconds from the deciding "initok" to the main scene.
    static constexpr float kSwitchDelay = 1.0f;
    // A longer absence reloads the game.
    static constexpr int kShortAbsenceSeconds = 59;

private:
    void continueInit();
    void addSplash();
    void showQueuedNotice();

    engine::WeakPtr<LoadingUI> m_loadingUI;
    std::string m_shownLoadingText;
    bool m_switching = false;
};
