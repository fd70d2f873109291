#pragma once

#include <cstdint>

#include "engine/gui/MenuItem.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/SpriteFrame.h"

// A horizontal bar or panel: a nine-slice picture of one frame whose width
// follows a fraction between the frame's own width and a maximum width. Its
// lower left corner is the item's origin; the item has no size.
class UIThreeImage2 : public engine::MenuItem {
public:
    // capRect: the stretched centre in frame pixels, from the frame's top left.
    static UIThreeImage2* create(engine::SpriteFrame* frame, int maxWidth, const engine::Rect& capRect);
    using engine::MenuItem::init;
    bool init(engine::SpriteFrame* frame, int maxWidth, const engine::Rect& capRect);

    // Kept within 0 to 1; 0 hides the bar, anything above shows at least the frame's width.
    void chgProgress(float fraction);
    // Another frame with the same centre, at full width.
    void reload(engine::SpriteFrame* frame);
    int getWidth() const;
    int getHeight() const;

    engine::Scale9Sprite* sprite = nullptr;
    std::int32_t maxWidth = 0;
    std::int32_t minWidth = 0;
    engine::Rect capRect;
    float progress = 0;

private:
    bool makeSprite(engine::SpriteFrame* frame);
};
