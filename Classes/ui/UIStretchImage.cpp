#include "ui/UIStretchImage.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace {

constexpr float kExtraWidth = 8;
constexpr float kExtraHeight = 4;

float scaleFor(float wanted, float own) {
    return own > 0 ? wanted / own : 1.0f;
}

}  // namespace

UIStretchImage* UIStretchImage::create(engine::SpriteFrame* frame, int width, int height) {
    return engine::createInitialized<UIStretchImage>(frame, width, height);
}

bool UIStretchImage::init(engine::SpriteFrame* frame, int w, int h) {
    if (!frame) {
        engine::logWarning("UIStretchImage: no sprite frame");
        return false;
    }
    if (!engine::MenuItem::init(nullptr)) {
        return false;
    }
    setAnchorPoint(engine::Vec2());
    sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (!sprite) {
        return false;
    }
    sprite->setAnchorPoint(engine::Vec2());
    addChild(sprite);
    chgSize(w, h);
    return true;
}

void UIStretchImage::chgSize(int w, int h) {
    width = w;
    height = h;
    if (!sprite) {
        return;
    }
    const engine::Size own = sprite->contentSize();
    sprite->setScaleX(scaleFor(static_cast<float>(w) + kExtraWidth, own.width));
    sprite->setScaleY(scaleFor(static_cast<float>(h) + kExtraHeight, own.height));
    sprite->setPosition(-2, -2);
}
