/*
 * Keeps one process-wide pointer to the newest window; a window being destroyed clears it only
 * while it is still the registered one.
 */
#include "AllianceUI.h"

namespace {

AllianceUI*& openWindow() {
    static AllianceUI* window = nullptr;
    return window;
}

}  // namespace

AllianceUI::AllianceUI() {
    openWindow() = this;
}

AllianceUI::~AllianceUI() {
    if (openWindow() == this) {
        openWindow() = nullptr;
    }
}

AllianceUI* AllianceUI::getOpen() {
    return openWindow();
}

void AllianceUI::init_refresh() {}
