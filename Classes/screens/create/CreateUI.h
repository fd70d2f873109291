#pragma once

#include <string>

#include "ui/UIForm.h"

class UIInput;
class UIThreeImage2;

// The first start's form: a new player, still named "uid_<uid>", types a
// name into the box or draws a random one, and OK registers it (6 to 12
// bytes, no forbidden word, not the default name), opens the HUD and closes
// the form, which starts the tutorial. A refusal says why in the message
// box and leaves the form as it was. There is no close button. The dialog
// host opens it at the origin in place of the HUD; it is not modal.
class CreateUI : public UIForm {
public:
    static CreateUI* create();
    ~CreateUI() override;
    bool init() override;

    void menuOKCallback(engine::Ref* sender);
    void menuRandomCallback(engine::Ref* sender);
    // A name drawn for this second (the same all through one second).
    std::string getRandName();

    // Children of the form; null when their picture is missing.
    UIThreeImage2* panel = nullptr;
    UIInput* nameBox = nullptr;
    UIButton* okButton = nullptr;
    UIButton* randomButton = nullptr;
};
