#pragma once

#include "ui/UIForm.h"

class UIImgFont;

// The defence report (no screen opens it; the host has its pair): the texts
// of an enemy raid, the trophies the defences brought in all, and a list of
// two rows (ViewZhanBao, added by the host). Modal.
class ZhanBaoUI : public UIForm {
public:
    static constexpr float kPanelWidth = 837;
    static constexpr float kPanelHeight = 640;

    static ZhanBaoUI* create();
    bool init() override;

    void menuCloseCallback(engine::Ref* sender);
    // In from the top edge growing from half size; out to the bottom edge.
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

    UIImgFont* scoreLabel = nullptr;

private:
    void addLayout();
};

// The report's sum: the trophies the player's defences won (the other side's
// losses in the defence log).
int defenceScore();
