#include "ui/UIImage.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace {

std::uint8_t lowByte(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace

UIImage* UIImage::create(engine::SpriteFrame* frame) {
    return engine::createInitialized<UIImage>(frame);
}

bool UIImage::init(engine::SpriteFrame* frame) {
    if (!frame) {
        engine::logWarning("UIImage: no sprite frame");
        return false;
    }
    if (!engine::MenuItem::init(nullptr)) {
        return false;
    }
    sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (!sprite) {
        return false;
    }
    sprite->setAnchorPoint(engine::Vec2());
    sprite->setPosition(engine::Vec2());
    addChild(sprite);
    frameRect = frame->rect();
    setAnchorPoint(engine::Vec2());
    return true;
}

int UIImage::getWidth() const {
    return sprite ? static_cast<int>(sprite->contentSize().width) : 0;
}

int UIImage::getHeight() const {
    return sprite ? static_cast<int>(sprite->contentSize().height) : 0;
}

void UIImage::reload(engine::SpriteFrame* frame) {
    if (sprite && frame) {
        sprite->setSpriteFrame(frame);
    }
}

void UIImage::setProgress(float fraction, int mode) {
    if (!sprite) {
        return;
    }
    // Past 1 the crop would reach into the pictures beside this one in its sheet.
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    const float x = frameRect.origin.x;
    const float y = frameRect.origin.y;
    const float w = frameRect.size.width;
    const float h = frameRect.size.height;
    if (mode == 0) {
        sprite->setTextureRect(engine::Rect(x, y, w * f, h));
    } else if (mode == 1) {
        sprite->setTextureRect(engine::Rect(x, y + h * (1 - f), w, h * f));
    } else {
        sprite->setTextureRect(engine::Rect(x, y, 0, 0));
    }
}

void UIImage::setOpacity(int opacity) {
    if (sprite) {
        sprite->setOpacity(lowByte(opacity));
    }
}

void UIImage::setColor(int r, int g, int b) {
    if (sprite) {
        sprite->setColor(engine::Color3B(lowByte(r), lowByte(g), lowByte(b)));
    }
}
