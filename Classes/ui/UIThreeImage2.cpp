/*
 * Keeps one nine-slice sprite and sets its width from a fraction of the maximum. init and reload
 * both go through makeSprite, which puts a fresh sprite in place using the stored capRect, and
 * then through chgProgress for the full width. capRect therefore has to be set before makeSprite
 * runs.
 */
#include "ui/UIThreeImage2.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

UIThreeImage2* UIThreeImage2::create(engine::SpriteFrame* frame, int maxWidth, const engine::Rect& capRect) {
    return engine::createInitialized<UIThreeImage2>(frame, maxWidth, capRect);
}

bool UIThreeImage2::init(engine::SpriteFrame* frame, int width, const engine::Rect& cap) {
    if (!frame) {
        engine::logWarning("UIThreeImage2: no sprite frame");
        return false;
    }
    if (!engine::MenuItem::init(nullptr)) {
        return false;
    }
    setAnchorPoint(engine::Vec2());
    capRect = cap;
    if (!makeSprite(frame)) {
        return false;
    }
    maxWidth = width;
    // Read while the sprite still has the size it was created with; chgProgress changes that size
    // afterwards.
    minWidth = static_cast<std::int32_t>(sprite->contentSize().width);
    if (maxWidth < minWidth) {
        ENGINE_CHECK_FAILED("[UIThreeImage2 init] -- invalid maxWidth");
    }
    chgProgress(1);
    return true;
}

bool UIThreeImage2::makeSprite(engine::SpriteFrame* frame) {
    // The new sprite is made before the old one is removed, so a failure leaves the old picture in
    // place.
    engine::Scale9Sprite* const made = engine::Scale9Sprite::create(frame, capRect);
    if (!made) {
        return false;
    }
    if (sprite) {
        sprite->removeFromParent();
    }
    sprite = made;
    sprite->setAnchorPoint(engine::Vec2());
    sprite->setPosition(engine::Vec2());
    addChild(sprite);
    return true;
}

void UIThreeImage2::chgProgress(float fraction) {
    progress = std::clamp(fraction, 0.0f, 1.0f);
    if (!sprite) {
        return;
    }
    if (progress == 0) {
        sprite->setVisible(false);
        return;
    }
    sprite->setVisible(true);
    // With a maximum of 200 and a minimum of 30, a fraction of 0.1 gives 20, raised to 30, and 0.5
    // gives 100.
    const float width = std::max(static_cast<float>(maxWidth) * progress, static_cast<float>(minWidth));
    sprite->setContentSize(engine::Size(width, sprite->contentSize().height));
}

void UIThreeImage2::reload(engine::SpriteFrame* frame) {
    if (!sprite || !frame) {
        return;
    }
    if (makeSprite(frame)) {
        chgProgress(1);
    }
}

int UIThreeImage2::getWidth() const {
    return sprite ? static_cast<int>(sprite->contentSize().width) : 0;
}

int UIThreeImage2::getHeight() const {
    return sprite ? static_cast<int>(sprite->contentSize().height) : 0;
}
