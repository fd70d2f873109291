#pragma once

#include "fort/hub/NetListener.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;

namespace engine {
class Node;
}

// The campaign map's form: the player's stamina with the time to the next
// point and a button to buy one, and the chosen stage's first-clear reward.
// The host adds the map itself (ViewMap) beside it. Modal.
//
// The countdown runs from the server's count at the moment its reply came,
// and asks the server again when it runs out (or on the full and half hour);
// one request at a time, and none at full stamina, where nothing is coming.
class MapUI : public UIForm, public fort::NetListener {
public:
    static constexpr float kPanelWidth = 960;
    static constexpr float kPanelHeight = 640;

    static MapUI* create();
    bool init() override;
    ~MapUI() override;

    // The stamina reply ends the request outstanding.
    bool onProc(const Json::Value& message) override;

    // "life/maxlife"; the purchase button while stamina is below its maximum.
    void refreshTili();
    // Every second: the countdown.
    void refreshTime(float dt);
    void buyTili(engine::Ref* sender);
    void showAward(int stageId);
    void menuCloseCallback(engine::Ref* sender);
    void close();

    engine::Node* awardPane = nullptr;
    UIImgBMFont* awardGoldText = nullptr;
    UIImgBMFont* awardOilText = nullptr;
    UIImage* awardHeroFrame = nullptr;
    UIImage* awardHeroPortrait = nullptr;
    UIImgBMFont* lifeText = nullptr;
    UIImgBMFont* countdownText = nullptr;
    UIButton* buyButton = nullptr;
    // A stamina request has been sent and its reply has not come.
    bool staminaAsked = false;

private:
    void addLayout();
    void addAwardPane();
    void askForStamina();
};
