#include "ui/UIImgBMFont.h"

#include <string>

#include "engine/base/Create.h"
#include "ui/RollingNumber.h"

namespace {

const char* const kRollTimer = "UIImgBMFont::step";
constexpr float kGlyphSize = 30.0f;

}  // namespace

UIImgBMFont* UIImgBMFont::create(const std::string& text, int size, int width, int alignment, int unused) {
    return engine::createInitialized<UIImgBMFont>(text, size, width, alignment, unused);
}

bool UIImgBMFont::init(const std::string& text, int textSize, int wrapWidth, int align, int) {
    if (!engine::MenuItem::init(nullptr)) {
        return false;
    }
    label = lumen::MapFont2::create(text, static_cast<float>(wrapWidth), align);
    if (!label) {
        return false;
    }
    label->setAnchorPoint(engine::Vec2());
    label->setLineBreakWithoutSpace(true);
    addChild(label);
    setSize(textSize);
    alignment = align;
    width = wrapWidth;
    setAnchorPoint(engine::Vec2());
    return true;
}

void UIImgBMFont::setString(const std::string& text) {
    label->setString(text);
    label->setPosition(label->position().x, -2);
}

void UIImgBMFont::setSize(int value) {
    size = value;
    label->setScale(static_cast<float>(value) / kGlyphSize);
}

void UIImgBMFont::setColor(engine::Color3B color) {
    label->setColor(color);
}

void UIImgBMFont::setShowRect(const engine::Rect& rect) {
    label->setShowRect(rect);
}

bool UIImgBMFont::setNums(int target) {
    targetNumber = target;
    shownNumber = rolling::leadingNumber(label->getString());
    if (shownNumber == targetNumber) {
        setString(std::to_string(shownNumber));
        return false;
    }
    shownNumber = rolling::stepSnapping(shownNumber, targetNumber);
    setString(std::to_string(shownNumber));
    if (!rolling) {
        schedule(kRollTimer, [this](float dt) { step(dt); }, kRollSeconds);
        rolling = true;
    }
    return true;
}

void UIImgBMFont::step(float) {
    if (!setNums(targetNumber)) {
        unschedule(kRollTimer);
        rolling = false;
    }
}
