#pragma once

#include "engine/base/Geometry.h"
#include "fort/guide/GuideSteps.h"

class UIButton;

namespace engine {
class Node;
}

namespace fort {

// What the tutorial needs of the screens, which stand above the game core:
// the buttons it points at, the speech box, the check-in and the battle
// screen. The dialog host's side implements it and installs it on the
// tutorial manager; without one the tutorial shows nothing.
class GuideScreens {
public:
    virtual ~GuideScreens() = default;

    // The open screen's button of that role and index; null while it is not there.
    virtual UIButton* button(guide_steps::Target target, int index) const = 0;
    // Opens the speech box (the lock is lifted), or shows the current
    // pair's text in the one that is open.
    virtual void openSpeechBox() = 0;
    // Opens the seven-day check-in, unless it is open.
    virtual void openCheckIn() = 0;
    // The HUD's building bar hides, as after a deselection.
    virtual void clearSelection() = 0;

    // The battle screen, or null outside battles.
    virtual engine::Node* battleHud() const = 0;
    // Where card `index` of the deploy bar stands in the battle screen;
    // false while that card (its count) is not built.
    virtual bool deployCard(int index, engine::Vec2& at) const = 0;
    // The skill-upgrade dialog's hero picture, or null.
    virtual engine::Node* skillUpPicture() const = 0;
};

}  // namespace fort
