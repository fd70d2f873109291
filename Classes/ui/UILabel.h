#pragma once

#include <cstdint>
#include <string>

#include "engine/gui/MenuItem.h"
#include "engine/label/SystemFontLabel.h"

// A text in the system font, with rolling numbers. The label's lower left
// corner is at the item's origin; the alignments and the width given at
// creation are accepted and not used. The item has no size.
class UILabel : public engine::MenuItem {
public:
    // The node's own forms stay reachable beside the integer ones below.
    using engine::MenuItem::setColor;
    static constexpr float kRollSeconds = 0.01f;

    static UILabel* create(const std::string& fontName, int size, int alignment, int width, int verticalAlignment);
    using engine::MenuItem::init;
    bool init(const std::string& fontName, int size, int alignment, int width, int verticalAlignment);

    void setString(const std::string& text);
    int getWidth() const;
    int getHeight() const;
    // The low 8 bits of each value.
    void setColor(int r, int g, int b);
    // Rolls the shown number towards the target, one step every 0.01 s.
    void setNums(int target);
    void step(float dt);

    engine::SystemFontLabel* getLabel() const { return label; }

    engine::SystemFontLabel* label = nullptr;
    std::int32_t shownNumber = 0;
    std::int32_t targetNumber = 0;
    std::string text;
};
