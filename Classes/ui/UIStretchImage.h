#pragma once

#include <cstdint>

#include "engine/gui/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"

// A plainly scaled picture of one frame, set 2 pixels below and left of the
// item's origin and scaled to cover the width plus 8 and the height plus 4
// pixels. The item has no size.
class UIStretchImage : public engine::MenuItem {
public:
    static UIStretchImage* create(engine::SpriteFrame* frame, int width, int height);
    using engine::MenuItem::init;
    bool init(engine::SpriteFrame* frame, int width, int height);

    void chgSize(int width, int height);

    engine::Sprite* sprite = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
