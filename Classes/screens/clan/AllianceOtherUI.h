#pragma once

#include "ui/UIForm.h"

class UIButton;
class UIImgBMFont;
class UIInput;

// The small dialog in which the player types a clan name, opened only by the
// plus button of the clan window (which closes itself for it). In founding
// mode (0) the name becomes the one of the clan to found; in renaming mode
// (1) the one the edit tab shows. Whatever the player does, the dialog ends
// by opening the clan window anew; the name travels back only as that
// window's name text. Nothing is sent and nothing charged: the "300" beside
// the rename button is only shown. Modal.
class AllianceOtherUI : public UIForm {
public:
    enum Mode { kFounding = 0, kRenaming = 1 };

    static constexpr float kPanelWidth = 578;
    static constexpr float kPanelHeight = 354;
    static constexpr int kMaxNameLength = 16;

    static AllianceOtherUI* create();
    bool init() override;

    // Founding shows OK and cancel; renaming the rename button and its
    // price; any other mode changes nothing else.
    void refresh(int mode);

    void menuCloseCallback(engine::Ref* sender);
    void pressok(engine::Ref* sender);
    void pressGM(engine::Ref* sender);

    // Widgets (children of the dialog; null when their picture is missing).
    UIInput* nameInput = nullptr;
    UIButton* okButton = nullptr;
    UIButton* cancelButton = nullptr;
    UIButton* renameButton = nullptr;
    UIImgBMFont* costText = nullptr;
    UIButton* closeButton = nullptr;
    int mode = kFounding;

private:
    // The typed name; false, with the refusal's box open, when it is too short.
    bool takeName(std::string& name) const;
};
