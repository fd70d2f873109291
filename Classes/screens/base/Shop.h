#pragma once

#include "fort/hub/NotifyListener.h"
#include "screens/base/MoneyBars.h"
#include "ui/UIForm.h"

class UIImgFont;
class UIThreeImage2;

// The shop window of one category (the player state's shopCategory, written
// by the dialog host before it makes the window): the category's title, the
// player's gold, grain, gems and free workers along the top, a back button
// to the category chooser and a close button. The catalogue (ViewShop) is
// laid over it by the host. Modal from init on; the money follows
// notification 1.
class Shop : public UIForm, public fort::NotifyListener {
public:
    static constexpr int kPanelWidth = 960;

    static Shop* create();
    ~Shop() override;
    bool init() override;

    // Notification 1 redraws the money; every id lets delivery go on.
    bool onNotify(int id) override;
    void refreshMoney();

    // Close slides the window and the catalogue out; back opens the chooser
    // and closes the window at once.
    void menuCloseCallback(engine::Ref* sender);
    void menuBackCallback(engine::Ref* sender);
    // Slides in from the top edge (nothing calls it); slides out and closes.
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

    // The close button (the tutorial points at it); a child of the form.
    UIButton* closeButton = nullptr;
    // The top bar; children of the form.
    UIImgFont* goldText = nullptr;
    UIImgFont* grainText = nullptr;
    UIImgFont* gemText = nullptr;
    UIImgFont* workerText = nullptr;
    UIThreeImage2* panel = nullptr;
    MoneyBars bars;

private:
    void addMoneyBar();
};
