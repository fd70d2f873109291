#pragma once

#include <array>

#include "ui/UIForm.h"

class UIImgBMFont;

// The toast list: short red one-line notices over the main scene. The newest
// stands at H - 264 and older ones move up one line (33) with each new one;
// each stays 3 s and fades out in 1 s. Eight lines are reused in turn. The
// dialog host opens it once with the main scene (at the origin, so its
// coordinates are window coordinates) and keeps it in its `notifyUI` slot;
// other screens reach it through fort::PlayerScene::addNote.
class NotifyUI : public UIForm {
public:
    static constexpr int kLines = 8;
    static constexpr int kLineHeight = 33;
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr float kFadeSeconds = 1.0f;

    static NotifyUI* create();
    bool init() override;

    // Shows the text as the newest notice.
    void addNote(const std::string& text);

    // Lines 0 to 7 in creation order; children of the form.
    std::array<UIImgBMFont*, kLines> lines{};
    int nextLine = 0;
};
