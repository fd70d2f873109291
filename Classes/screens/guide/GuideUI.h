#pragma once

#include <string>

#include "ui/UIForm.h"

class UIImage;
class UIImgBMFont;

// The tutorial's speech box: the guide figure, a frame with the current
// pair's instruction and an OK button that moves the tutorial on, showing
// the next text in place or closing the box first (GuideUIRules.h). It is
// modal; the dialog host opens it at z 50, above every dialog but the
// message box.
class GuideUI : public UIForm {
public:
    static GuideUI* create();
    bool init() override;

    // The current pair's text; a pair without one keeps the text shown.
    void guide();
    void setChat(const std::string& text, int markups);
    void menuCloseCallback(engine::Ref* sender);

    // Children of the form; null when their picture is missing.
    UIImgBMFont* chatLabel = nullptr;
    UIImage* textFrame = nullptr;
    UIButton* okButton = nullptr;
};
