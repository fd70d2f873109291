#pragma once

#include <array>

#include "fort/hub/NotifyListener.h"
#include "screens/base/BarrackRules.h"
#include "screens/base/MoneyBars.h"
#include "screens/base/OncePerFrame.h"
#include "ui/UIForm.h"

class UIImage;
class UIImgBMFont;
class UIImgFont;
class UIThreeImage2;

namespace engine {
class Node;
}
namespace fort {
struct BarrackInfo;
}

// Where the player trains soldiers in the barracks selected on the map: the
// training queue (its first five kinds with counts and a delete button
// each), the progress of the soldier in training, the time until the whole
// queue is trained, the quick finish with its gem price, the queued space
// against the barracks' capacity, the army against the troop capacity, and
// the player's money. The soldier list (ViewBarrack) lies over it. Redrawn
// every frame; modal.
class BarrackUI : public UIForm, public fort::NotifyListener {
public:
    static BarrackUI* create();
    ~BarrackUI() override;
    bool init() override;
    // Reacts to no notification.
    bool onNotify(int id) override;

    void menuCloseCallback(engine::Ref* sender);
    // Takes one soldier of the slot's kind out of the queue (refunded).
    void delQueue(engine::Ref* sender);
    // Finishes the whole queue for gems; too few open the gem-shortage box.
    void quickBuild(engine::Ref* sender);
    void MutUpdate(float dt);
    void refreshQueue();
    void refreshMoney();
    // Slides in from below; slides out and closes.
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();
    // Nothing sets the guide node; kept for the tutorial.
    void guide();

    // The queue's first five kinds, slot 0 rightmost; children of the form.
    std::array<UIImage*, barrack_rules::kShownSlots> queueIcons{};
    std::array<UIImage*, barrack_rules::kShownSlots> queueBacks{};
    std::array<UIButton*, barrack_rules::kShownSlots> queueDelButtons{};
    std::array<UIImgBMFont*, barrack_rules::kShownSlots> queueCountLabels{};
    UIImgBMFont* timeLabel = nullptr;
    UIButton* quickButton = nullptr;
    UIImgBMFont* priceLabel = nullptr;
    UIImgBMFont* titleLabel = nullptr;
    UIImgBMFont* tipsLabel = nullptr;
    UIImage* progressBack = nullptr;
    UIThreeImage2* progressBar = nullptr;
    engine::Node* guideNode = nullptr;
    std::array<UIImgFont*, 4> moneyLabels{};  // gold, grain, gems, trophies
    MoneyBars bars;
    std::array<UIImage*, 4> moneyIcons{};

private:
    void addMoneyBar();
    void addQueueSlots();
    // The tutorial leaves the dialog once the army has grown; true when it did.
    bool leftForTutorial();
    void showQueue(const fort::BarrackInfo* queue);
    static fort::BarrackInfo* currentQueue();

    OncePerFrame m_press;
};
