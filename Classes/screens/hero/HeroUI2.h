#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/WeakPtr.h"
#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;
class UIThreeImage2;

namespace engine {
class Node;
class ParticleEmitter;
}  // namespace engine

namespace fort {
struct BagItemInfo;
}

// The hero window: the own hero cards, one selected, on three tabs. The hero
// tab shows the card's level, hit points, attack and experience, and levels
// it from the stored-experience pool (or offers the promotion at its cap);
// the skill tab shows its two skills with the skill upgrade and re-roll; the
// shop tab sells hero cards. The host adds the card strip (ViewCard) along
// the bottom and the shop list (ViewHeroList, hidden) beside it. The
// promotion, re-roll and skill upgrade dialogs act on the card selected here,
// which they find by its bag id. Modal; redraws on notifications 1, 19, 21.
class HeroUI2 : public UIForm, public fort::NotifyListener {
public:
    static constexpr float kPanelWidth = 960;
    static constexpr float kPanelHeight = 640;

    enum class Tab { Hero, Skill, Shop };

    static HeroUI2* create();
    bool init() override;
    ~HeroUI2() override;

    // 1: the soul count; 19 (the bag arrived): the strip again and card 0;
    // 21 (a skill changed): the selected card again. Always true.
    bool onNotify(int id) override;

    // Selects the card at that index of the own hero cards and shows it on
    // both card tabs; an index outside the list does nothing.
    void selectCard(int index);
    // The same for the card of that bag id (the strip's tap); nothing, logged,
    // when it has left the bag.
    void selectBagId(int bagId);
    // Finds the selected card again by its bag id after the lists re-sorted.
    void refreshSkillLevel();
    // The pool and its capacity by the hero hall's level.
    void setExpPool();

    // Buttons.
    void pressHero(engine::Ref* sender);
    void pressSkill(engine::Ref* sender);
    void pressJP(engine::Ref* sender);
    void pressUpgrade(engine::Ref* sender);
    void pressJingjie(engine::Ref* sender);
    void pressHeroUp(engine::Ref* sender);
    void pressSkillCZ(engine::Ref* sender);
    void showPT(engine::Ref* sender);
    void showJY(engine::Ref* sender);
    void getHun(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void close();
    // The pattern's slides; nothing runs them.
    void showFX(engine::Vec2 target);
    void closeFX();

    // The selected card: its index in the own hero cards and its bag id; -1
    // and 0 while none is (the list is empty).
    int selectedIndex = -1;
    int selectedBagId = 0;
    Tab tab = Tab::Hero;

    // A card picture: the turning quality frame, the portrait, the name.
    struct CardPicture {
        UIImage* halo = nullptr;
        UIImage* portrait = nullptr;
        UIImgBMFont* name = nullptr;
    };

    // Widgets (children of the form or of a tab's sheet; null when their
    // picture is missing).
    engine::Node* heroSheet = nullptr;
    engine::Node* skillSheet = nullptr;
    engine::Node* shopSheet = nullptr;
    UIButton* heroTab = nullptr;
    UIButton* skillTab = nullptr;
    UIButton* shopTab = nullptr;
    UIButton* upgradeButton = nullptr;
    UIButton* promotionButton = nullptr;
    UIButton* skillUpButton = nullptr;
    UIButton* rerollButton = nullptr;
    UIButton* ordinaryButton = nullptr;
    UIButton* eliteButton = nullptr;
    CardPicture heroPicture;
    CardPicture skillPicture;
    UIImgBMFont* levelText = nullptr;
    UIImgBMFont* hpText = nullptr;
    UIImgBMFont* attackText = nullptr;
    UIThreeImage2* expBar = nullptr;
    UIImgBMFont* expText = nullptr;
    UIImage* jarFill = nullptr;
    UIImgBMFont* poolText = nullptr;
    UIImage* skillIcon = nullptr;
    UIImage* talentIcon = nullptr;
    UIThreeImage2* skillExpBar = nullptr;
    UIImgBMFont* skillExpText = nullptr;
    UIImgBMFont* skillName = nullptr;
    UIImgBMFont* skillInfo = nullptr;
    UIImgBMFont* talentName = nullptr;
    UIImgBMFont* talentInfo = nullptr;
    UIImgBMFont* soulText = nullptr;
    // Running effects, oldest first: the experience flights and the level-up pictures.
    std::vector<engine::WeakPtr<engine::ParticleEmitter>> upEffects;
    std::vector<engine::WeakPtr<UIImage>> levelUpImages;

private:
    void addLayout();
    void addTabs();
    void addHeroSheet();
    void addSkillSheet();
    void addShopSheet();
    CardPicture addCardPicture(engine::Node& sheet, engine::Vec2 centre);
    void showTab(Tab shown);
    // The upgrade or the promotion button, for a card at that level and cap.
    void showLevelButtons(const fort::BagItemInfo& card, bool promotionPastBound);
    void showCard(const fort::BagItemInfo& card);
    void showSkills(const fort::BagItemInfo& card);
    // A card rose a level: the strip again, the animation and its sound.
    void showLevelUp();
    // The levelling effects.
    void showUpFx();
    void closeFx();
    void showAddExp();
    void hideFx();
    void showLevelUpAnimation();
    // The tutorial feeds a skill: the selected card stays when the bag holds
    // a card to feed it, else the first hero card that has one is selected.
    // False when no card has.
    bool selectFeedableCard();
};
