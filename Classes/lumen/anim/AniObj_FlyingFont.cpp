/*
 * Makes an image-font label and hands it to AniObj_RisingLabel, which runs the flight and hides
 * the label afterwards. The flight starts from the label's position at start(), so the position
 * must be set before that. Once the label has been released, the text setter does nothing and the
 * width reads 0.
 */
#include "lumen/anim/AniObj_FlyingFont.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "lumen/font/FontMgr.h"

namespace lumen {

AniObj_FlyingFont* AniObj_FlyingFont::create(const std::string& fontName, const int flightTime, const int rise,
                                             engine::ActionManager* manager) {
    return engine::createInitialized<AniObj_FlyingFont>(fontName, flightTime, rise, manager);
}

bool AniObj_FlyingFont::init(const std::string& fontName, const int flightTime, const int rise,
                             engine::ActionManager* manager) {
    if (!AniObj::init()) {
        return false;
    }
    const GlyphMap* glyphs = FontMgr::getSingleton().getFont(fontName);
    if (!glyphs) {
        engine::logWarning("flying text: image font %s is not registered", fontName.c_str());
    }
    MapFont* const made = MapFont::create(glyphs, 30, 300, 0);
    if (!made) {
        return false;
    }
    adoptLabel(made, manager, flightTime, rise);
    return true;
}

void AniObj_FlyingFont::releaseImp() {
    // releaseAll runs only while the label is still in a scene; dropLabel checks the parent again,
    // so it works whether or not the label is still attached.
    if (label() && label()->parent()) {
        label()->releaseAll();
    }
    dropLabel();
}

void AniObj_FlyingFont::setString(const std::string& text) {
    if (label()) {
        label()->setString(text);
    }
}

float AniObj_FlyingFont::getWidth() const {
    return label() ? static_cast<float>(label()->width()) : 0.0f;
}

}  // namespace lumen
