#pragma once

#include <string>

#include "engine/actions/ActionManager.h"
#include "lumen/anim/AniObj_RisingLabel.h"
#include "lumen/font/MapFont.h"

namespace lumen {

// A text in an image font that rises by `rise` and fades out over the
// flight time (milliseconds); it ends with the rise.
class AniObj_FlyingFont : public AniObj_RisingLabel<MapFont> {
public:
    // An unregistered font gives a label without glyphs (logged).
    static AniObj_FlyingFont* create(const std::string& fontName, int flightTime, int rise,
                                     engine::ActionManager* manager);
    bool init(const std::string& fontName, int flightTime, int rise, engine::ActionManager* manager);

    void releaseImp() override;

    void setString(const std::string& text);
    // The laid-out width of the label.
    float getWidth() const;
};

}  // namespace lumen
