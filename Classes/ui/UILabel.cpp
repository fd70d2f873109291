#include "ui/UILabel.h"

#include <string>

#include "engine/base/Create.h"
#include "ui/RollingNumber.h"

namespace {

const char* const kRollTimer = "UILabel::step";

}  // namespace

UILabel* UILabel::create(const std::string& fontName, int size, int alignment, int width, int verticalAlignment) {
    return engine::createInitialized<UILabel>(fontName, size, alignment, width, verticalAlignment);
}

bool UILabel::init(const std::string& fontName, int size, int, int, int) {
    if (!engine::MenuItem::init(nullptr)) {
        return false;
    }
    label = engine::SystemFontLabel::create("", fontName, static_cast<float>(size));
    if (!label) {
        return false;
    }
    label->setAnchorPoint(engine::Vec2());
    label->setPosition(engine::Vec2());
    addChild(label);
    setAnchorPoint(engine::Vec2());
    return true;
}

void UILabel::setString(const std::string& value) {
    label->setString(value);
    text = value;
}

int UILabel::getWidth() const {
    return label ? static_cast<int>(label->contentSize().width) : 0;
}

int UILabel::getHeight() const {
    return label ? static_cast<int>(label->contentSize().height) : 0;
}

void UILabel::setColor(int r, int g, int b) {
    label->setColor(engine::Color3B(static_cast<std::uint8_t>(r & 0xFF), static_cast<std::uint8_t>(g & 0xFF),
                                    static_cast<std::uint8_t>(b & 0xFF)));
}

void UILabel::setNums(int target) {
    targetNumber = target;
    shownNumber = rolling::leadingNumber(label->string());
    if (shownNumber == targetNumber) {
        return;
    }
    shownNumber = rolling::stepByOne(shownNumber, targetNumber);
    setString(std::to_string(shownNumber));
    scheduleOnce(kRollTimer, [this](float dt) { step(dt); }, kRollSeconds);
}

void UILabel::step(float) {
    unschedule(kRollTimer);
    setNums(targetNumber);
}
