#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "lumen/anim/AniObj.h"
#include "lumen/atlas/MapFont2.h"

namespace lumen {

// A glyph-atlas text that rises by `rise` and fades out over the flight time
// (milliseconds): the rising battle texts. Centred on its position.
class AniObj_FlyingFont2 : public AniObj {
public:
    static constexpr int kWidth = 300;
    static constexpr int kFontSize = 30;

    static AniObj_FlyingFont2* create(int flightTime, int rise, engine::ActionManager* manager);
    bool init(int flightTime, int rise, engine::ActionManager* manager);

    void start() override;
    void onIdle(float dt) override;
    bool isFinish() const override;
    void releaseImp() override;
    void setPosition(engine::Vec2 position) override;
    void setParent(engine::Node* parent, int z) override;

    void setString(const std::string& text);
    // The label is scaled by size / 30.
    void setFontSize(int size);
    int fontSize() const { return m_fontSize; }
    void setFontColor(engine::Color3B color);
    // The width setting, whatever the text.
    float getWidth() const { return static_cast<float>(m_widthSetting); }
    MapFont2* label() const { return m_label.get(); }

private:
    engine::RefPtr<MapFont2> m_label;
    engine::RefPtr<engine::Action> m_move;
    int m_flightTime = 0;
    int m_rise = 0;
    int m_widthSetting = kWidth;
    int m_fontSize = kFontSize;
};

}  // namespace lumen
