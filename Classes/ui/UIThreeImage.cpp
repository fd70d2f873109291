/*
 * Shows a bar whose length follows a fraction by scaling only the middle sprite and moving the
 * right cap along with it. init makes the three sprites, works out the joint width of the caps and
 * shows the full bar through chgProgress. Later changes go through chgProgress alone, which reads
 * the sprites and both widths and so needs an init that succeeded.
 */
#include "ui/UIThreeImage.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace {

engine::Sprite* piece(engine::SpriteFrame* frame, float x) {
    engine::Sprite* const sprite = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (sprite) {
        sprite->setAnchorPoint(engine::Vec2());
        sprite->setPosition(x, 0);
    }
    return sprite;
}

}  // namespace

UIThreeImage* UIThreeImage::create(engine::SpriteFrame* l, engine::SpriteFrame* m, engine::SpriteFrame* r,
                                   int width) {
    return engine::createInitialized<UIThreeImage>(l, m, r, width);
}

bool UIThreeImage::init(engine::SpriteFrame* l, engine::SpriteFrame* m, engine::SpriteFrame* r, int width) {
    if (!l || !m || !r) {
        engine::logWarning("UIThreeImage: missing sprite frame");
        return false;
    }
    if (!engine::MenuItem::init(nullptr)) {
        return false;
    }
    setAnchorPoint(engine::Vec2());
    left = piece(l, 0);
    const float leftWidth = left ? left->contentSize().width : 0;
    middle = piece(m, leftWidth);
    const float middleWidth = middle ? middle->contentSize().width : 0;
    right = piece(r, leftWidth + middleWidth);
    // No sprite becomes a child until all three exist.
    if (!left || !middle || !right) {
        return false;
    }
    if (engine::Texture* const texture = middle->texture()) {
        // A setting of the whole texture, shared by every sprite drawn from it.
        engine::TextureSampling sampling = texture->sampling();
        sampling.minify = sampling.magnify = engine::TextureSampling::Filter::Nearest;
        sampling.wrapS = sampling.wrapT = engine::TextureSampling::Wrap::Repeat;
        texture->setSampling(sampling);
    }
    addChild(left);
    addChild(middle);
    addChild(right);
    maxWidth = width;
    minWidth = static_cast<std::int32_t>(leftWidth + right->contentSize().width);
    // A maximum below the joint width of the caps would give chgProgress a negative stretch: caps
    // of 12 and 12 with a maximum of 20 give -4.
    if (maxWidth < minWidth) {
        ENGINE_CHECK_FAILED("[UIThreeImage init] -- invalid maxWidth");
    }
    chgProgress(1);
    return true;
}

void UIThreeImage::chgProgress(float fraction) {
    progress = std::clamp(fraction, 0.0f, 1.0f);
    const bool shown = progress != 0;
    for (engine::Sprite* sprite : {left, middle, right}) {
        sprite->setVisible(shown);
    }
    if (!shown) {
        return;
    }
    const float leftWidth = left->contentSize().width;
    // With caps 10 wide, a middle 1 wide and a maximum of 100, a fraction of 0.5 gives a stretch
    // of 40: the middle runs from 8 to 56 and the right cap starts at 50.
    const float stretch = static_cast<float>(maxWidth - minWidth) * progress;
    // The middle reaches 2 pixels into the left cap and 6 into the right one,
    // so that no seam shows.
    middle->setScaleX(stretch + 8);
    middle->setPosition(leftWidth - 2, 0);
    right->setPosition(leftWidth + middle->contentSize().width * stretch, 0);
}

int UIThreeImage::getHeight() const {
    return left ? static_cast<int>(left->contentSize().height) : 0;
}
