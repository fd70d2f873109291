#pragma once

#include <cstdint>

#include "engine/gui/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"

// A horizontal bar of three frames: a left cap, a middle piece stretched
// with the fraction and a right cap. The item has no size.
class UIThreeImage : public engine::MenuItem {
public:
    static UIThreeImage* create(engine::SpriteFrame* left, engine::SpriteFrame* middle, engine::SpriteFrame* right,
                                int maxWidth);
    using engine::MenuItem::init;
    bool init(engine::SpriteFrame* left, engine::SpriteFrame* middle, engine::SpriteFrame* right, int maxWidth);

    // Kept within 0 to 1; 0 hides the bar.
    void chgProgress(float fraction);
    int getHeight() const;

    engine::Sprite* left = nullptr;
    engine::Sprite* middle = nullptr;
    engine::Sprite* right = nullptr;
    std::int32_t maxWidth = 0;
    std::int32_t minWidth = 0;
    float progress = 0;
};
