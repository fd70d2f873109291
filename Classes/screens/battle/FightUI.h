#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "fort/hub/NotifyListener.h"
#include "screens/battle/BattleHudRules.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;
class UIImgFont;
class UIThreeImage2;

namespace engine {
class Action;
class Sprite;
}  // namespace engine

// The overlay over a battle the player fights: a raid (30 s of scouting,
// then a 180 s countdown), a campaign stage (the battle at once, the stage's
// name and reward in place of an opponent, no countdown shown) or a defence
// stage (the name and level line, the tip, the troop bar and the end
// button). It shows what there is to win and to lose, the own storage
// filling with the loot, the destruction and the stars; when the battle is
// over it hands over to the result screen 2 s later. The host adds the troop
// bar (ViewFight) beside it.
//
// The countdowns show the battle's own time: the map scene steps the
// simulation in fixed steps, ends the scouting and stops the fight at its
// time limit; the HUD reads those clocks and never changes the battle but
// through the player state's operations the buttons call.
class FightUI : public UIForm, public fort::NotifyListener {
public:
    enum Phase { kScouting = 0, kBattle = 1 };
    static constexpr float kExitSeconds = 2.0f;
    static constexpr std::int64_t kRefreshEveryMs = 1000;

    static FightUI* create();
    bool init() override;
    ~FightUI() override;

    // Handles 2 (a deploy), 3 (over), 5 (loot, destruction), 6 (the base is
    // ready) and 7 (the town hall fell); every notification goes on.
    bool onNotify(int id) override;

    // Enters a phase; the battle phase starts the fight unless it has begun.
    void chgMode(int phase, bool begun);
    void initInfo();
    void refreshInfo();
    // Every frame.
    void MutUpdate(float dt);
    void showStars();
    // Swells a storage icon; returns the scale action.
    engine::Action* setChgAni(engine::Node* sprite);
    // Closes the HUD and opens the result screen.
    void exit(float dt);

    // Buttons.
    void menuCloseCallback(engine::Ref* sender);
    void newFindCallback(engine::Ref* sender);
    // After a hero was deployed (its battle slot from 1); nothing to show.
    void dropHero(int slot) { (void)slot; }

    // Operations no widget is bound to (FightUISpare.cpp). A back button's:
    // closes the HUD and nothing else.
    void menuBackCallback(engine::Ref* sender);
    // A button of troopButtons pressed: the army entry of its place becomes
    // the kind to deploy and troopMarker moves onto the button. The HUD
    // fills neither (the troop bar chooses the kind), so this does nothing
    // unless someone does.
    void usePlayerCallback(engine::Ref* sender);
    // Skill buttons and a timer the HUD never has; nothing to do.
    void useSkill1(engine::Ref*) {}
    void useSkill2(engine::Ref*) {}
    void useSkill3(engine::Ref*) {}
    void useSkill4(engine::Ref*) {}
    void onTimer(float) {}
    std::vector<UIButton*> troopButtons;
    UIImage* troopMarker = nullptr;

    // Widgets (children of the form); those a mode does not have stay null.
    UIImgBMFont* myGoldLabel = nullptr;
    UIImgBMFont* myGoldMaxLabel = nullptr;
    UIImgBMFont* myOilLabel = nullptr;
    UIImgBMFont* myOilMaxLabel = nullptr;
    UIImgFont* timerLabel = nullptr;
    UIImgFont* findCostLabel = nullptr;
    UIImgFont* offerGoldLabel = nullptr;
    UIImgFont* offerOilLabel = nullptr;
    UIImgFont* winCupLabel = nullptr;
    UIImgFont* loseCupLabel = nullptr;
    UIButton* nextButton = nullptr;
    UIButton* endButton = nullptr;
    UIThreeImage2* myGoldBar = nullptr;
    UIThreeImage2* myOilBar = nullptr;
    UIImage* myGoldIcon = nullptr;
    UIImage* myOilIcon = nullptr;
    UIImage* offerGoldIcon = nullptr;
    UIImage* offerOilIcon = nullptr;
    UIImage* phaseImage = nullptr;
    UIImgBMFont* nameLabel = nullptr;
    UIImgBMFont* tipLabel = nullptr;
    UIImgFont* levelLabel = nullptr;
    UIImage* starImages[3] = {nullptr, nullptr, nullptr};
    UIImgFont* percentLabel = nullptr;
    UIImage* bigStar = nullptr;

    int phase = kScouting;
    battle_hud::StarCount stars;
    engine::RefPtr<engine::Action> goldPulse;
    engine::RefPtr<engine::Action> oilPulse;
    std::int64_t refreshTime = 0;
    bool refreshPending = false;
    // Notification 3 came (or the HUD raised it): the result screen follows.
    bool overHeard = false;
    // The whole seconds the countdown shows; -1 before the first frame.
    int shownSeconds = -1;

private:
    void addLayout();
    void addAlways();
    void addOfferColumn();
    void refreshTip();
    void addStoragePanel();
    void addScorePlate();
    void addCountdown();
    void showStorage(int gold, int oil);
    void showCountdown(int msLeft, bool pulse);
    void pulseTimer();
    void stepScouting();
    void stepBattle();
    // The battle stopped without telling (its time ran out): the HUD tells.
    void noticeStop();
    void dropFinishedPulses();

    bool m_stageLogged = false;  // a campaign stage without its row, logged once
};

// Ends the battle from outside the HUD: stops the attack, closes the HUD and
// opens the result screen. Nothing calls it.
void end();
