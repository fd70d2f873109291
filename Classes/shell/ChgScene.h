#pragma once

#include <json/forwards.h>

#include "fort/hub/NetListener.h"
#include "ui/UIForm.h"

class UIImage;

// The full-window splash over a change between the home base and a battle.
// The one main scene stays: the player state (the first server-message
// listener) rebuilds the map for the new game mode from the server's reply,
// and the splash covers that. It closes the HUD, plays its animation and
// listens for the message that completes the change; then it opens the
// screen of the new mode and closes itself through the dialog host.
//
// A raid shows it for at least 2 s and until the opponent's base has come
// ("otheruserok"), whichever is later; a visit, a replay, a campaign or
// defence stage and the return home end it as soon as their message comes
// ("visitotherok", "replay", "stageok", "initok").
//
// Only the dialog host opens it (GameWorld::showChgScene), at (0, 0), so its
// coordinates are window coordinates with the origin at the bottom left.
class ChgScene : public UIForm, public fort::NetListener {
public:
    // 0 outbound (leaving the home base), 1 homebound.
    static constexpr int kOutbound = 0;
    static constexpr int kHomebound = 1;
    // The least time a raid's splash shows.
    static constexpr float kMinSeconds = 2.0f;
    static constexpr int kFrames = 6;
    static constexpr float kFrameSeconds = 0.08f;

    // Two-phase creation; null when init fails.
    static ChgScene* create(int mode);
    using UIForm::init;
    bool init(int mode);
    ~ChgScene() override;

    // Server messages; always lets the delivery go on.
    bool onProc(const Json::Value& message) override;
    // Every 2 s from the open.
    void OnSplashTimer(float dt);
    // Opens the screen of the current game mode and closes the splash; in a
    // mode that has no screen (0, waiting) it does neither.
    void onFinish();
    // The two variants: the battle or the home music made ready; the picture
    // as drawn, or mirrored over the same area.
    void goOut();
    void goHome();
    // A button callback that opens an outbound splash; nothing uses it.
    void returnHome(engine::Ref* sender);

    // The 2 s have passed.
    bool timerDone = false;
    // The opponent's base of a raid has come.
    bool dataReady = false;
    // The animated picture and its caption; children of the form, null when
    // their pictures are missing.
    UIImage* picture = nullptr;
    UIImage* caption = nullptr;

private:
    void addBackground();
    UIImage* addCentred(const char* frameName, float dropY);
    void animate(UIImage* image, const char* prefix);
    void placePicture(float scaleX, float shiftX);
};
