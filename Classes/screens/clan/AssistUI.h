#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;

// The troop-support panel "士兵支援" over the clan chat, opened by a troop
// request's support button: seven soldier kinds, each with a remaining count.
// It offers no action (the server has no request for sending troops): its
// soldier buttons do nothing, it sends nothing and reads no game state.
// Slides in from the left and out to the left. Modal.
class AssistUI : public UIForm {
public:
    static constexpr int kSlots = 7;
    static constexpr int kSlotsPerRow = 5;

    static AssistUI* create();
    bool init() override;

    void showFX(engine::Vec2 target);
    void closeFX();
    void close();
    void menuCloseCallback(engine::Ref* sender);

    // By slot; the texts are each slot's remaining-count text, then its number.
    UIButton* closeButton = nullptr;
    std::vector<UIButton*> soldierButtons;
    std::vector<UIImage*> countBacks;
    std::vector<UIImgBMFont*> countTexts;

private:
    void addSlot(int slot);
};
