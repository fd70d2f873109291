#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/WeakPtr.h"
#include "screens/hero/SkillUpRules.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;
class UIThreeImage2;

namespace engine {
class Node;
class ParticleEmitter;
}  // namespace engine

// The skill upgrade: the hero window's selected card raises its skill by
// absorbing up to five other cards chosen in the material strip
// (ViewSkillUp, which the host adds under it). The dialog shows the card,
// the five material slots and what the skill's level and experience would
// become; the upgrade button sends it, changes the card at once and takes
// the materials out of the bag. Materials are held by bag id, so a strip
// rebuilt under the dialog never sacrifices another card. Shown at once;
// modal over the hero window.
class SkillUpUI : public UIForm {
public:
    static constexpr float kPanelWidth = 860;
    static constexpr float kPanelHeight = 467;
    static constexpr std::size_t kSlots = skill_up_rules::kMaterials;

    static SkillUpUI* create();
    bool init() override;

    // The card, the slots and the preview, from the materials as they stand.
    void refresh();
    // A material chosen in the strip, or taken out again (ViewSkillUp).
    skill_up_rules::Picks::Toggle choose(int bagId);
    void pressSkillAdd(engine::Ref* sender);
    void pressSkillUp(engine::Ref* sender);

    void menuCloseCallback(engine::Ref* sender);
    // Closes at once; the tutorial moves on from (12, 80).
    void close();
    // The pattern's slides; nothing runs them.
    void showFX(engine::Vec2 target);
    void closeFX();

    skill_up_rules::Picks materials;
    std::array<UIButton*, kSlots> slotButtons{};
    std::array<UIImage*, kSlots> slotImages{};
    UIImage* skillIcon = nullptr;
    UIImgBMFont* skillName = nullptr;
    UIImgBMFont* levelText = nullptr;
    UIImage* qualityGlow = nullptr;
    UIImage* portrait = nullptr;
    UIImgBMFont* heroName = nullptr;
    UIThreeImage2* expBar = nullptr;
    UIImgBMFont* expText = nullptr;
    UIButton* upgradeButton = nullptr;
    engine::WeakPtr<engine::ParticleEmitter> burst;

private:
    void addLayout();
    void showSlots();
    void showPreview(const fort::BagItemInfo& card);
    // The materials that are still in the own bag and are not the card itself.
    void keepLiveMaterials(int cardBagId);
    void refreshStrips() const;
};
