/*
 * Builds a menu item around one nine-slice sprite: create hands its arguments to init, which makes
 * the sprite, adds it as a child and leaves size and offset to chgSize, which can be called again
 * later.
 */
#include "ui/UIStretchImage2.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

UIStretchImage2* UIStretchImage2::create(engine::SpriteFrame* frame, int width, int height) {
    return engine::createInitialized<UIStretchImage2>(frame, width, height);
}

bool UIStretchImage2::init(engine::SpriteFrame* frame, int w, int h) {
    if (!frame) {
        engine::logWarning("UIStretchImage2: no sprite frame");
        return false;
    }
    if (!engine::MenuItem::init(nullptr)) {
        return false;
    }
    setAnchorPoint(engine::Vec2());
    // The stretched centre is the single pixel at (1, 1), so the left and top borders are one
    // pixel wide.
    sprite = engine::Scale9Sprite::create(frame, engine::Rect(1, 1, 1, 1));
    if (!sprite) {
        return false;
    }
    sprite->setAnchorPoint(engine::Vec2());
    addChild(sprite);
    chgSize(w, h);
    return true;
}

void UIStretchImage2::chgSize(int w, int h) {
    width = w;
    height = h;
    if (sprite) {
        sprite->setContentSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
        sprite->setPosition(-2, -2);
    }
}
