#include "ui/UIImgFont.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "lumen/font/FontMgr.h"
#include "ui/RollingNumber.h"

namespace {

const char* const kRollTimer = "UIImgFont::step";

}  // namespace

UIImgFont* UIImgFont::create(const std::string& fontName, int size, int maxWidth, int alignment, int centreHeight) {
    return engine::createInitialized<UIImgFont>(fontName, size, maxWidth, alignment, centreHeight);
}

bool UIImgFont::init(const std::string& fontName, int textSize, int wrapWidth, int align, int centring) {
    if (!engine::MenuItem::init(nullptr)) {
        return false;
    }
    size = textSize;
    alignment = align;
    maxWidth = wrapWidth;
    centreHeight = centring;
    const lumen::GlyphMap* const glyphs = lumen::FontMgr::getSingleton().getFont(fontName);
    if (!glyphs) {
        engine::logWarning("UIImgFont: no image font named %s", fontName.c_str());
    }
    label = lumen::MapFont::create(glyphs, textSize, wrapWidth, align);
    if (!label) {
        return false;
    }
    label->setSpaceWidth(textSize / 2);
    label->setAnchorPoint(engine::Vec2());
    label->setPosition(engine::Vec2());
    addChild(label);
    setAnchorPoint(engine::Vec2());
    return true;
}

void UIImgFont::setString(const std::string& text) {
    label->setString(text);
    if (centreHeight != kNoCentring) {
        label->setPosition(label->position().x, static_cast<float>((label->height() - centreHeight) / 2));
    }
}

int UIImgFont::getWidth() const {
    return label ? label->width() : 0;
}

void UIImgFont::setSize(int value) {
    size = value;
    label->setSize(value);
}

void UIImgFont::setColor(int r, int g, int b) {
    label->setColor(r, g, b);
}

void UIImgFont::setOpacity(std::uint8_t opacity) {
    engine::MenuItem::setOpacity(opacity);
    if (label) {
        label->setOpacity(opacity);
    }
}

bool UIImgFont::setNums(int target) {
    targetNumber = target;
    shownNumber = rolling::leadingNumber(label->getString());
    if (shownNumber == targetNumber) {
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

void UIImgFont::step(float) {
    if (!setNums(targetNumber)) {
        unschedule(kRollTimer);
        rolling = false;
    }
}
