#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "fort/hub/NotifyListener.h"
#include "screens/hero/HeroListRules.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;

namespace engine {
class Node;
}

// The appointment window: the seven battle slots as hero towers over the
// appointment strip (ViewCeFeng, which the host adds beside it). A card
// dragged from the strip onto a tower is appointed; the automatic button
// fills every usable slot, the other empties them all. A slot is usable
// while the hero tower that stands for it works. Modal; redraws when the card
// bag arrives.
class HeroListUI : public UIForm, public fort::NotifyListener {
public:
    static constexpr float kPanelWidth = 960;
    static constexpr float kPanelHeight = 640;
    static constexpr int kSlots = hero_list_rules::kSlots;

    static HeroListUI* create();
    bool init() override;
    ~HeroListUI() override;

    // 19 (the bag arrived): the slots and the strip again. Always true.
    bool onNotify(int id) override;

    // The slots again: portraits, colours, names and levels of the cards in
    // them; a tower takes drops while its slot is usable.
    void refreshCF();
    // A card dropped on tower n (1 to 7): its bag id is the tower's data.
    void addCard(int tower);
    void addCard1() { addCard(1); }
    void addCard2() { addCard(2); }
    void addCard3() { addCard(3); }
    void addCard4() { addCard(4); }
    void addCard5() { addCard(5); }
    void addCard6() { addCard(6); }
    void addCard7() { addCard(7); }

    void pressZDCF(engine::Ref* sender);
    void pressQBBM(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void close();
    // The pattern's slides; nothing runs them.
    void showFX(engine::Vec2 target);
    void closeFX();
    // Nothing.
    void refresh(float dt) { (void)dt; }
    void selectCard(int index) { (void)index; }

    // One battle slot's widgets (null when their picture is missing).
    struct Slot {
        UIButton* tower = nullptr;
        UIImage* portrait = nullptr;
        UIImage* qualityIcon = nullptr;
        UIImgBMFont* name = nullptr;
        UIImgBMFont* level = nullptr;
    };
    std::array<Slot, kSlots> slots;
    UIButton* autoButton = nullptr;
    UIButton* dismissButton = nullptr;

private:
    void addLayout();
    void addSlot(int index);
    void refreshStrip() const;
};
