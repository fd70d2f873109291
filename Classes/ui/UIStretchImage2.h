#pragma once

#include <cstdint>

#include "engine/gui/MenuItem.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/SpriteFrame.h"

// A nine-slice picture of one frame stretched to a width and a height, set
// 2 pixels below and left of the item's origin. The item has no size.
class UIStretchImage2 : public engine::MenuItem {
public:
    static UIStretchImage2* create(engine::SpriteFrame* frame, int width, int height);
    using engine::MenuItem::init;
    bool init(engine::SpriteFrame* frame, int width, int height);

    void chgSize(int width, int height);

    engine::Scale9Sprite* sprite = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
