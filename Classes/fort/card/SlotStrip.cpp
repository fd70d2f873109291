/*
 * Keeps one shared pointer to the newest strip, set by the constructor and read through getOpen.
 */
#include "fort/card/SlotStrip.h"

namespace fort {

namespace {

SlotStrip*& openStrip() {
    static SlotStrip* strip = nullptr;
    return strip;
}

}  // namespace

SlotStrip::SlotStrip() {
    openStrip() = this;
}

SlotStrip::~SlotStrip() {
    // An older strip destroyed after a newer one was built must not clear the newer one's entry.
    if (openStrip() == this) {
        openStrip() = nullptr;
    }
}

SlotStrip* SlotStrip::getOpen() {
    return openStrip();
}

}  // namespace fort
