#pragma once

#include <cstdint>
#include <string>

#include "engine/gui/MenuItem.h"
#include "lumen/font/MapFont.h"

// A text in an image font (one sprite per character, fonts registered by
// name), with colour, opacity, optional vertical centring and rolling
// numbers; the big numbers of the dialogs. The label's lower left corner is
// at the item's origin; the item has no size.
class UIImgFont : public engine::MenuItem {
public:
    // The node's own forms stay reachable beside the integer ones below.
    using engine::MenuItem::setColor;
    static constexpr float kRollSeconds = 0.03f;
    static constexpr int kNoCentring = -1;

    // A font name no font was registered under gives a text of blanks (logged).
    static UIImgFont* create(const std::string& fontName, int size, int maxWidth, int alignment, int centreHeight);
    using engine::MenuItem::init;
    bool init(const std::string& fontName, int size, int maxWidth, int alignment, int centreHeight);

    // With a centring height, the label is moved so that the text's height
    // is centred in it.
    void setString(const std::string& text);
    int getWidth() const;
    // Applies at the next setString.
    void setSize(int value);
    void setColor(int r, int g, int b);
    // Fades reach every glyph of the current text.
    void setOpacity(std::uint8_t opacity) override;
    // Rolls the shown number towards the target; false when it is there.
    bool setNums(int target);
    void step(float dt);

    lumen::MapFont* getLabel() const { return label; }

    lumen::MapFont* label = nullptr;
    std::int32_t shownNumber = 0;
    std::int32_t targetNumber = 0;
    std::int32_t size = 30;
    std::int32_t alignment = 0;
    std::int32_t maxWidth = 0;
    std::int32_t centreHeight = kNoCentring;
    bool rolling = false;
};
