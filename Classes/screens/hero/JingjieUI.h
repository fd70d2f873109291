#pragma once

#include "engine/base/Geometry.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;

// The promotion: the hero window's selected card at its level cap, the cap
// raised by 15 for soul. The card's picture, its cap, the soul held against
// the price and the promotion button, enabled while the soul pays it. Slides
// in from above; modal over the hero window; filled once.
class JingjieUI : public UIForm {
public:
    static constexpr float kPanelWidth = 640;
    static constexpr float kPanelHeight = 341;

    static JingjieUI* create();
    bool init() override;

    // The selected card, its cap and price; nothing while the hero window is closed.
    void refresh();
    // Promotes the card: the cap up, the soul paid, the request sent, the
    // dialog closed at once. The price is checked again at the press.
    void pressJingjie(engine::Ref* sender);

    void menuCloseCallback(engine::Ref* sender);
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

    UIImgBMFont* levelText = nullptr;
    UIImgBMFont* soulText = nullptr;
    UIImage* qualityHalo = nullptr;
    UIImage* portraitImage = nullptr;
    UIImgBMFont* heroNameText = nullptr;
    UIButton* promoteButton = nullptr;
    // The price refresh showed.
    int price = 0;
};
