#pragma once

#include "engine/base/Geometry.h"
#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;

namespace engine {
class Node;
}

// The home base's way into every battle: three tabs (the army that would go
// into battle, the own attack log, the defence log), the opponent search with
// its gold price, the way to the campaign map and the close button. The host
// adds its three lists beside it: the army (ViewAttack), the battle logs
// (ViewAttackMsg, hidden at first) and the heroes (ViewAttackHero). Modal.
class AttackUI : public UIForm, public fort::NotifyListener {
public:
    enum class Tab { kArmy, kAttackLog, kDefenceLog };

    static constexpr float kPanelWidth = 960;
    static constexpr float kPanelHeight = 640;

    static AttackUI* create();
    bool init() override;
    ~AttackUI() override;

    // Notification 15 (battle logs arrived) refreshes the log list for the
    // tab that shows; every notification goes on to later listeners.
    bool onNotify(int id) override;

    // Slides in from the left edge to the point; out to it, then closes.
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

    // Buttons.
    void menuCloseCallback(engine::Ref* sender);
    void showSoldier(engine::Ref* sender);
    void showAtt(engine::Ref* sender);
    void showDef(engine::Ref* sender);
    void menuFindCallback(engine::Ref* sender);
    void menuPveCallback(engine::Ref* sender);

    // Widgets (children of the form; null when their picture is missing).
    UIImgBMFont* findGoldText = nullptr;
    UIButton* findButton = nullptr;
    UIButton* campaignButton = nullptr;
    UIButton* armyTab = nullptr;
    UIButton* attackLogTab = nullptr;
    UIButton* defenceLogTab = nullptr;
    UIImage* armyTabLit = nullptr;
    UIImage* attackLogTabLit = nullptr;
    UIImage* defenceLogTabLit = nullptr;
    engine::Node* armyPane = nullptr;
    UIImage* loadingImage = nullptr;
    Tab activeTab = Tab::kArmy;

private:
    void addLayout();
    void addArmyPane();
    // The whole state of a tab: its button lit, the panes and lists shown.
    void showTab(Tab tab);
};
