#pragma once

#include <vector>

#include "ui/UIForm.h"

class UIThreeImage2;

// The shop's first screen: six category buttons (1 resource top-ups, 2 army
// buildings, 3 resource buildings, 4 defences, 5 decorations, 6 shields) and
// a close button. Categories 2 to 4 carry a badge with the number of
// buildings the player may still build there while their "new" flag is set;
// choosing such a category clears its flag for good (the player state and the
// device's "shopTips1" to "shopTips3"). Choosing a category opens the shop
// window of that category and closes this one. Modal from init on.
class TypeShop : public UIForm {
public:
    static constexpr int kPanelWidth = 960;
    static constexpr int kCategories = 6;

    static TypeShop* create();
    bool init() override;

    void menuCloseCallback(engine::Ref* sender);
    void menuShopCallback1(engine::Ref* sender);
    void menuShopCallback2(engine::Ref* sender);
    void menuShopCallback3(engine::Ref* sender);
    void menuShopCallback4(engine::Ref* sender);
    void menuShopCallback5(engine::Ref* sender);
    void menuShopCallback6(engine::Ref* sender);

    // Slides in from the right edge; slides out and closes.
    void showFX(engine::Vec2 target);
    void closeFX();
    // The host hides the chooser.
    void close();

    // The category buttons, index 0 is category 1; children of the form.
    std::vector<UIButton*> categoryButtons;

private:
    void addBadge(int category);
    // Opens the category's window and closes the chooser.
    void choose(int category);

    UIThreeImage2* m_panel = nullptr;
};
