#pragma once

#include "engine/base/Geometry.h"
#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

class UIImage;

// The player ranking: the trophy ranking the server sends (ViewRanking,
// added by the host), a loading picture until it has come, and along the
// bottom the player's own name, level and trophies (written once). Every
// opening asks for the ranking anew. Modal.
class RankingUI : public UIForm, public fort::NotifyListener {
public:
    static RankingUI* create();
    bool init() override;
    ~RankingUI() override;

    // 12 (the ranking has come) hides the loading picture and reloads the
    // list; every id goes on to later listeners.
    bool onNotify(int id) override;

    // Does nothing (init runs it); out to the left edge shrinking, then closed.
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();
    // The window and its list slide out together.
    void menuCloseCallback(engine::Ref* sender);

    UIImage* loadingImage = nullptr;
    UIButton* closeButton = nullptr;

private:
    void addLayout(float width, float height);
};
