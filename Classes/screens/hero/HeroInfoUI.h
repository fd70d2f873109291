#pragma once

#include "engine/base/Geometry.h"
#include "ui/UIForm.h"

// The hero shop's information popup: a card as the shop sells it (its first
// level of 20, the hit points and attack of its first unit, its skill), from
// the card manager's info card. Slides in from above; modal over the hero
// window; read once.
class HeroInfoUI : public UIForm {
public:
    static constexpr float kPanelWidth = 666;
    static constexpr float kPanelHeight = 341;

    static HeroInfoUI* create();
    bool init() override;

    void menuCloseCallback(engine::Ref* sender);
    // Slides in from above; down, then closes.
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

private:
    void showCard();
};
