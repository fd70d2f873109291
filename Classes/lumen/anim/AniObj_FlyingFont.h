#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "lumen/anim/AniObj.h"
#include "lumen/font/MapFont.h"

namespace lumen {

// A text in an image font that rises by `rise` and fades out over the
// flight time (milliseconds); it ends with the rise.
class AniObj_FlyingFont : public AniObj {
public:
    // An unregistered font gives a label without glyphs (logged).
    static AniObj_FlyingFont* create(const std::string& fontName, int flightTime, int rise,
                                     engine::ActionManager* manager);
    bool init(const std::string& fontName, int flightTime, int rise, engine::ActionManager* manager);

    void start() override;
    void onIdle(float dt) override;
    bool isFinish() const override;
    void releaseImp() override;
    void setPosition(engine::Vec2 position) override;
    void setParent(engine::Node* parent, int z) override;

    void setString(const std::string& text);
    // The laid-out width of the label.
    float getWidth() const;
    MapFont* label() const { return m_label.get(); }

private:
    engine::RefPtr<MapFont> m_label;
    engine::RefPtr<engine::Action> m_move;
    int m_flightTime = 0;
    int m_rise = 0;
};

}  // namespace lumen
