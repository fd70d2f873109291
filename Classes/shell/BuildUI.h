#pragma once

#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

// The confirm and cancel buttons beside a new building while the player
// places it. The dialog host makes one with the main scene and hands it to
// the map scene, which scales and moves it with the map and shows, places
// and hides the two buttons (fort::PlayerScene::setBuildUIPos, hideBuildUI);
// button positions are map-scene coordinates. Confirm buys the building
// where it stands; cancel discards it.
class BuildUI : public UIForm, public fort::NotifyListener {
public:
    static BuildUI* create();
    ~BuildUI() override;
    bool init() override;

    // Reacts to no notification; delivery goes on.
    bool onNotify(int id) override;

    void menuOKCallback(engine::Ref* sender);
    void menuCancelCallback(engine::Ref* sender);

    UIButton* okButton = nullptr;
};
