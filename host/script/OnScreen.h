#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace host::script {

// What a player sees of the dialogs: each open dialog of the main scene's
// host, top first, with the buttons a finger can reach now (shown, enabled,
// on screen, inside their list's view) by name and design-point centre. A
// button's name is its picture's frame name; repeats within one dialog are
// numbered from the second on ("ui_btn_get#2").
struct ShownButton {
    std::string name;
    engine::Vec2 centre;
    engine::Rect box;  // where a finger reaches it, in design points
};

struct ShownDialog {
    std::string name;  // the dialog table's class name, "Shop"
    std::vector<ShownButton> buttons;
};

std::vector<ShownDialog> dialogsOnScreen();

// The button the tutorial points at (the one its lock lets react); none
// when no lock holds or the lock is on no real button.
struct TutorialPointer {
    bool locked = false;
    std::optional<ShownButton> button;
};
TutorialPointer tutorialPointer();

// The first button of that name, looking from the top dialog down.
std::optional<ShownButton> findButton(const std::vector<ShownDialog>& dialogs, const std::string& name);

// The dialogs and the tutorial's pointer as the state printout shows them.
std::string describeDialogs();

// Whether a dialog or the scene-change splash is still moving in or out.
bool dialogsMoving();

}  // namespace host::script
