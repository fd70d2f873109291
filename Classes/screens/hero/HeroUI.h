#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;
class UIThreeImage2;

namespace engine {
class Node;
}

namespace fort {
struct BagItemInfo;
}

// The older hero window, which nothing in the game opens: a hero page with
// one card (its values, card picture and both skills, the skill upgrade and
// re-roll buttons) and an appointment page with four battle slots, filled
// by cards dragged from the appointment strip (ViewCeFeng), automatically,
// or emptied. The host adds the card strip and the appointment strip beside
// it. Modal; redraws on notifications 19 and 21.
class HeroUI : public UIForm, public fort::NotifyListener {
public:
    static constexpr float kPanelWidth = 960;
    static constexpr float kPanelHeight = 640;
    static constexpr int kSlots = 4;

    static HeroUI* create();
    bool init() override;
    ~HeroUI() override;

    // 19: the card strip and card 0; 21: the shown card again. Always true.
    bool onNotify(int id) override;

    // Shows the card at that index of the own hero cards; outside the list, nothing.
    void selectCard(int index);
    // Finds the shown card again by its bag id.
    void refreshSkillLevel();
    // The slots' pictures; a slot takes drops while its hero tower works.
    void refreshCF();
    // A card dropped on slot n (1 to 4).
    void addCard(int slot);
    void addCard1() { addCard(1); }
    void addCard2() { addCard(2); }
    void addCard3() { addCard(3); }
    void addCard4() { addCard(4); }
    // Nothing: the player state's instant healing answers 0.
    void addHp();
    // The 1-s timer: nothing.
    void refresh(float dt) { (void)dt; }

    void pressHero(engine::Ref* sender);
    void pressCefeng(engine::Ref* sender);
    void pressHeroUp(engine::Ref* sender);
    void pressSkillCZ(engine::Ref* sender);
    void pressHeroJJ(engine::Ref* sender);
    void pressGZ(engine::Ref* sender) { (void)sender; }
    void pressZDCF(engine::Ref* sender);
    void pressQBBM(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void close();
    void showFX(engine::Vec2 target);
    void closeFX();

    int selectedIndex = -1;
    int selectedBagId = 0;
    // The slots usable now (of the four), by their hero towers.
    int usableSlots = 0;

    engine::Node* heroPage = nullptr;
    engine::Node* appointmentPage = nullptr;
    UIButton* heroTab = nullptr;
    UIButton* appointmentTab = nullptr;
    UIButton* skillUpButton = nullptr;
    UIButton* rerollButton = nullptr;
    UIButton* autoButton = nullptr;
    UIButton* dismissButton = nullptr;
    std::array<UIButton*, kSlots> slotButtons{};
    std::array<UIImage*, kSlots> slotImages{};
    UIImgBMFont* nameText = nullptr;
    UIImgBMFont* hpText = nullptr;
    UIImgBMFont* attackText = nullptr;
    UIThreeImage2* cardFrame = nullptr;
    UIImage* cardPicture = nullptr;
    UIImgBMFont* cardName = nullptr;
    UIImgBMFont* cardLevel = nullptr;
    UIImage* skillIcon = nullptr;
    UIImage* talentIcon = nullptr;
    UIImgBMFont* skillLevel = nullptr;
    UIImgBMFont* skillName = nullptr;
    UIImgBMFont* skillInfo = nullptr;
    UIImgBMFont* talentName = nullptr;
    UIImgBMFont* talentInfo = nullptr;

private:
    void addLayout();
    void addHeroPage();
    void addAppointmentPage();
    void showPage(bool hero);
    void showSkills(const fort::BagItemInfo& card);
};
