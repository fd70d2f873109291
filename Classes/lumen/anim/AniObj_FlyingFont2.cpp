/*
 * Makes a centred glyph-atlas label with empty text and hands it to AniObj_RisingLabel, which runs
 * the flight. Text, size and colour go straight to the label and are ignored once it is dropped,
 * except that the size is still remembered.
 */
#include "lumen/anim/AniObj_FlyingFont2.h"

#include "engine/base/Create.h"

namespace lumen {

AniObj_FlyingFont2* AniObj_FlyingFont2::create(const int flightTime, const int rise, engine::ActionManager* manager) {
    return engine::createInitialized<AniObj_FlyingFont2>(flightTime, rise, manager);
}

bool AniObj_FlyingFont2::init(const int flightTime, const int rise, engine::ActionManager* manager) {
    if (!AniObj::init()) {
        return false;
    }
    MapFont2* const made = MapFont2::create("", static_cast<float>(kWidth), MapFont2::kAlignCenter);
    if (!made) {
        return false;
    }
    made->setAnchorPoint({0.5f, 0.5f});
    adoptLabel(made, manager, flightTime, rise);
    return true;
}

void AniObj_FlyingFont2::setString(const std::string& text) {
    if (label()) {
        label()->setString(text);
    }
}

void AniObj_FlyingFont2::setFontSize(const int size) {
    if (label()) {
        // Dividing by 30.0 keeps the fraction: size 45 gives 1.5 and size 20 about 0.67, where an
        // integer division would give 1 and 0.
        label()->setScale(static_cast<float>(size / 30.0));
    }
    m_fontSize = size;
}

void AniObj_FlyingFont2::setFontColor(const engine::Color3B color) {
    if (label()) {
        label()->setColor(color);
    }
}

}  // namespace lumen
