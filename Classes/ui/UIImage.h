#pragma once

#include "engine/base/Geometry.h"
#include "engine/gui/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"

// One picture of a sprite frame, its lower left corner at the item's origin,
// with tint, opacity, frame swap and a crop showing a fraction of the
// picture (bars that fill from the left or from the bottom). The item has no
// size, so dialogs never select it.
class UIImage : public engine::MenuItem {
public:
    // The node's own forms stay reachable beside the integer ones below.
    using engine::MenuItem::setOpacity;
    using engine::MenuItem::setColor;
    // Null (logged) without a frame.
    static UIImage* create(engine::SpriteFrame* frame);
    using engine::MenuItem::init;
    bool init(engine::SpriteFrame* frame);

    int getWidth() const;
    int getHeight() const;
    // Shows another frame; the crop stays relative to the first frame.
    void reload(engine::SpriteFrame* frame);
    // Mode 0 keeps the left fraction of the picture, 1 the bottom fraction,
    // any other mode shows nothing. The fraction is kept within 0 to 1.
    void setProgress(float fraction, int mode);
    // The low 8 bits of the value.
    void setOpacity(int opacity);
    void setColor(int r, int g, int b);

    engine::Sprite* getSprite() const { return sprite; }

    engine::Sprite* sprite = nullptr;
    engine::Rect frameRect;
};
