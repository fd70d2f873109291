#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/gui/MenuItem.h"
#include "lumen/atlas/MapFont2.h"

// A line or block of UTF-8 text from the glyph atlas, scaled by size / 30,
// with colour, clip rectangle and rolling numbers; most texts of the dialogs
// are of this kind. The label's lower left corner is at the item's origin
// (2 pixels lower once a text is set); the item has no size.
class UIImgBMFont : public engine::MenuItem {
public:
    static constexpr float kRollSeconds = 0.03f;

    // As the glyph-atlas label, the widget shows nothing until setString.
    static UIImgBMFont* create(const std::string& text, int size, int width, int alignment, int unused = 0);
    using engine::MenuItem::init;
    bool init(const std::string& text, int size, int width, int alignment, int unused);

    void setString(const std::string& text);
    void setSize(int value);
    void setColor(engine::Color3B color) override;
    void setShowRect(const engine::Rect& rect);
    // Rolls the shown number towards the target; false when it is there.
    bool setNums(int target);
    // One rolling step (every 0.03 s while rolling).
    void step(float dt);

    lumen::MapFont2* getLabel() const { return label; }

    std::int32_t shownNumber = 0;
    std::int32_t targetNumber = 0;
    std::int32_t alignment = 0;
    std::int32_t width = 0;
    std::int32_t size = 0;
    bool rolling = false;
    lumen::MapFont2* label = nullptr;
};
