#pragma once

#include "engine/base/Geometry.h"
#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;

// The skill re-roll: the second skill of the hero window's selected card
// drawn anew by the server for 200 gems. The button waits from a paid press
// until the server's answer (notification 21) shows the new skill; while any
// re-roll waits for its answer no second one is sold. Slides in from above;
// modal over the hero window.
class SkillCZUI : public UIForm, public fort::NotifyListener {
public:
    static constexpr float kPanelWidth = 666;
    static constexpr float kPanelHeight = 328;

    static SkillCZUI* create();
    bool init() override;
    ~SkillCZUI() override;

    // 21 (a skill changed): refresh. Always true.
    bool onNotify(int id) override;

    // The button offered unless a re-roll waits; the card's second skill shown.
    void refresh();
    void pressSkillCZ(engine::Ref* sender);

    void menuCloseCallback(engine::Ref* sender);
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

    UIButton* rerollButton = nullptr;
    UIImage* skillIcon = nullptr;
    UIImgBMFont* skillName = nullptr;
    UIImgBMFont* skillInfo = nullptr;
};
