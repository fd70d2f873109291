#pragma once

#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/base/Color.h"
#include "lumen/anim/AniObj_RisingLabel.h"
#include "lumen/atlas/MapFont2.h"

namespace lumen {

// A glyph-atlas text that rises by `rise` and fades out over the flight time
// (milliseconds): the rising battle texts. Centred on its position.
class AniObj_FlyingFont2 : public AniObj_RisingLabel<MapFont2> {
public:
    static constexpr int kWidth = 300;
    static constexpr int kFontSize = 30;

    static AniObj_FlyingFont2* create(int flightTime, int rise, engine::ActionManager* manager);
    bool init(int flightTime, int rise, engine::ActionManager* manager);

    void releaseImp() override { dropLabel(); }

    void setString(const std::string& text);
    // The label is scaled by size / 30.
    void setFontSize(int size);
    int fontSize() const { return m_fontSize; }
    void setFontColor(engine::Color3B color);
    // The width setting, whatever the text.
    float getWidth() const { return static_cast<float>(m_widthSetting); }

private:
    int m_widthSetting = kWidth;
    int m_fontSize = kFontSize;
};

}  // namespace lumen
