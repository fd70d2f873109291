// The battle HUD: creation, layout, phases, notifications and buttons. The
// numbers, the frame update and the stars are in FightUIInfo.cpp. Places are
// window coordinates (the host puts the HUD at (0, 0)) from the corners.

#include "screens/battle/FightUI.h"

#include <algorithm>
#include <initializer_list>

#include "engine/base/Create.h"
#include "engine/sprites/Sprite.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/TroopBarRules.h"
#include "screens/battle/ViewFight.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;
using battle_screens::setShown;

// Builds the battle HUD's widgets and turns notifications and button presses into phase changes,
// refreshes and the way out. init builds the layout before it enters a phase or writes a number,
// because those steps work on the widgets; a campaign stage then goes on to the battle phase at
// once. onNotify starts the battle phase on the first deploy, asks for fresh numbers and stars,
// and schedules exit once the battle is over. The frame update, scheduled at the end of init,
// shares the phase, overHeard and refreshPending fields with these handlers.
constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr int kRight = lumen::MapFont2::kAlignRight;
constexpr float kIconScale = 0.7f;
// The score plate's width when its picture is missing (stars and percentage
// are placed from it).
constexpr float kPlateWidth = 200;

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

// Takes null and hands it back, so it can wrap the result of at and addImage without a check at
// each call.
UIImage* scaled(UIImage* image, float scale) {
    if (image) {
        image->setScale(scale);
    }
    return image;
}

// The tutorial's deploy steps end when the whole army is down.
void advanceDeployTutorial() {
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    // At most one entry is acted on: refresh and moveUnshown can change the guide's step, and the
    // return keeps the new step from being tested against later entries.
    for (const fort::guide_steps::BattleHome& way : fort::guide_steps::kBattleHomes) {
        if (!guide.isAt(way.battle.hold)) {
            continue;
        }
        // While units are left the guide stays on its holding step, and the next UnitDeployed
        // notification tests again.
        if (!troop_bar::hasUnitsLeft(player().m_fightSoldiers)) {
            guide.refresh(way.battle.deployed);
            guide.moveUnshown(way.home);
        }
        return;
    }
}

}  // namespace

FightUI* FightUI::create() {
    return engine::createInitialized<FightUI>();
}

FightUI::~FightUI() {
    // The hub was given this object's address in init; taking it back here keeps a later
    // notification from reaching a destroyed HUD.
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool FightUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    fort::SoundMgr::getSingleton().closeMusic();
    // The layout has to come before chgMode and initInfo: both pass over null widgets, so what
    // they write would be lost without a sign if they ran earlier.
    addLayout();
    chgMode(kScouting, false);
    // A defence stage has no star row to reset, since addLayout returns before addScorePlate.
    if (!player().isAttackStageDef()) {
        stars = battle_hud::StarCount();
        showStars();
    }
    initInfo();
    // A campaign stage has no scouting. With begun false, chgMode itself calls beginFight here
    // unless the fight already runs.
    if (player().isAttackStage()) {
        chgMode(kBattle, false);
    }
    // Scheduled last, so the first frame finds a finished layout and a settled phase.
    schedule("MutUpdate", [this](float dt) { MutUpdate(dt); });
    return true;
}

// ----- layout ------------------------------------------------------------------------

void FightUI::addLayout() {
    addAlways();
    const bool defence = player().isAttackStageDef();
    if (!defence) {
        addOfferColumn();
    }
    // The end button is held back until the tutorial is finished; before that endButton stays
    // null.
    if (fort::GuideMgr::getSingleton().isFinished()) {
        const float W = battle_screens::windowWidth();
        const float H = battle_screens::windowHeight();
        // The integer division drops a half point: a window 1137 wide gives 997 / 2 = 498.
        // addCountdown computes the same middle, which keeps the timer and the phase picture lined
        // up with this button.
        endButton = at(addButton(frameOf("attack_backbtn"), this, &FightUI::menuCloseCallback, 0),
                       static_cast<float>(static_cast<int>(W - 140) / 2), H - 70);
    }
    if (defence) {
        return;
    }
    addStoragePanel();
    addScorePlate();
    addCountdown();
}

void FightUI::addAlways() {
    const float W = battle_screens::windowWidth();
    const float H = battle_screens::windowHeight();
    // The mask is stretched to the window by its own size: a picture 64 wide in a window 1024 wide
    // gets a horizontal scale of 16. A width or height of 0 counts as 1, which avoids a division
    // by zero.
    if (engine::Sprite* const mask = lumen::ImgMgr::getSingleton().loadImg("screenmask")) {
        if (UIImage* const image = at(addImage(mask->spriteFrame(), 0), 0, 0)) {
            image->setScaleX(W / static_cast<float>(std::max(image->getWidth(), 1)));
            image->setScaleY(H / static_cast<float>(std::max(image->getHeight(), 1)));
        }
    }
    at(addThreeImage2(frameOf("attack_player_back"), static_cast<int>(W - 20), engine::Rect(26, 0, 1, 107), 0), 10,
       10);
    // The sample name, like the sample level below, is overwritten by initInfo later in the same
    // init.
    nameLabel = at(addImgBMFont("abcd", 24, 300, kLeft, 1), 80, H - 40);
    levelLabel = at(addImgFont(lumen::kSceneNormalFont, 22, 50, kCentre, 1, UIImgFont::kNoCentring), 3, H - 45);
    if (levelLabel) {
        levelLabel->setString("99");
    }
    // The tip's text is set once here; afterwards refreshTip only switches its visibility.
    if ((tipLabel = at(addImgBMFont("", 20, 700, kLeft, 10), 280, 120))) {
        tipLabel->setString(battle_screens::viewText("fight_tips"));
    }
    refreshTip();
}

// The deploy hint goes once the bar has nobody left to send; a defence
// stage's bar lists the attackers, not an army of the player's.
void FightUI::refreshTip() {
    setShown(tipLabel, player().isAttackStageDef() || troop_bar::hasUnitsLeft(player().m_fightSoldiers));
}

void FightUI::addOfferColumn() {
    const float H = battle_screens::windowHeight();
    const bool campaign = player().isAttackStage();
    scaled(at(addImage(frameOf("ui_main_img_exp"), 0), 5, H - 55), kIconScale);
    offerGoldIcon = scaled(at(addImage(frameOf("ui_icon_money"), 0), 5, H - 111), kIconScale);
    offerOilIcon = scaled(at(addImage(frameOf("ui_icon_oil"), 0), 5, H - 150), kIconScale);
    offerGoldLabel = at(addImgFont(lumen::kSceneNormalFont, 24, 300, kLeft, 1, UIImgFont::kNoCentring), 60, H - 100);
    offerOilLabel = at(addImgFont(lumen::kSceneNormalFont, 24, 300, kLeft, 1, UIImgFont::kNoCentring), 60, H - 140);
    UIImage* const winCaption = at(addImage(frameOf("ui_fight_img_win"), 0), 50, H - 70);
    UIImage* const loseCaption = at(addImage(frameOf("ui_fight_img_lose"), 0), 50, H - 230);
    UIImage* const winCup = scaled(at(addImage(frameOf("ui_cup"), 0), 10, H - 200), kIconScale);
    UIImage* const loseCup = scaled(at(addImage(frameOf("ui_cup"), 0), 10, H - 280), kIconScale);
    // Both cup numbers are placed by the first cup's width: for a width of 60 the sum is 10 + 60 -
    // 10 = 60. The lower label uses the same value, so the two share a left edge. A missing
    // picture counts as 0.
    const float cupWidth = winCup ? static_cast<float>(winCup->getWidth()) : 0;
    winCupLabel = at(addImgFont(lumen::kSceneNormalFont, 24, 300, kLeft, 1, UIImgFont::kNoCentring),
                     10 + cupWidth - 10, H - 200 + 10);
    loseCupLabel = at(addImgFont(lumen::kSceneNormalFont, 24, 300, kLeft, 1, UIImgFont::kNoCentring),
                      10 + cupWidth - 10, H - 280 + 10);
    // Samples; initInfo replaces them with the amounts on offer when it has them.
    for (UIImgFont* const label : {offerGoldLabel, offerOilLabel}) {
        if (label) {
            label->setString("30");
        }
    }
    for (UIImgFont* const label : {winCupLabel, loseCupLabel}) {
        if (label) {
            label->setString("100");
        }
    }
    // A campaign stage hides these widgets instead of leaving them out, so initInfo and
    // refreshInfo can write the cup numbers without asking for the mode.
    if (campaign) {
        for (engine::Node* const node : std::initializer_list<engine::Node*>{winCaption, loseCaption, winCup, loseCup,
                                                                            winCupLabel, loseCupLabel}) {
            setShown(node, false);
        }
    }
}

void FightUI::addStoragePanel() {
    const float W = battle_screens::windowWidth();
    const float H = battle_screens::windowHeight();
    const engine::Rect backCap(18, 0, 1, 35);
    const engine::Rect barCap(14, 0, 1, 31);
    const engine::Rect glossCap(9, 0, 1, 16);
    // Gold above grain: the same three bars, 61 points lower.
    for (const float drop : {0.0f, 61.0f}) {
        // Each pass lays a background, a coloured bar and a gloss over each other. Each is placed
        // from its own height, so a background 35 high in the lower row gets y = H - 35 - 39 - 61
        // = H - 135.
        UIThreeImage2* const back = addThreeImage2(frameOf("ui_main_back_pro"), 238, backCap, 0);
        const float w = back ? static_cast<float>(back->getWidth()) : 0;
        const float h = back ? static_cast<float>(back->getHeight()) : 0;
        at(back, W - w - 7, H - h - 39 - drop);
        UIThreeImage2* const bar =
            addThreeImage2(frameOf(drop == 0 ? "ui_main_img_pro_yellow" : "ui_main_img_pro_red"), 230, barCap, 0);
        const float barHeight = bar ? static_cast<float>(bar->getHeight()) : 0;
        at(bar, W - 243, H - barHeight - 41 - drop);
        UIThreeImage2* const gloss = addThreeImage2(frameOf("ui_main_img_pro_light"), 215, glossCap, 0);
        const float glossHeight = gloss ? static_cast<float>(gloss->getHeight()) : 0;
        at(gloss, W - 237, H - glossHeight - 43 - drop);
        (drop == 0 ? myGoldBar : myOilBar) = bar;
    }
    // The caption says "maximum". Its two heights are 61 points apart like the bars, and equal to
    // those of the maximum labels below.
    for (const float y : {H - 42, H - 103}) {
        if (UIImgBMFont* const caption = at(addImgBMFont("", 24, 200, kLeft, 1), W - 264, y)) {
            caption->setString("最大值:");
        }
    }
    // showStorage fills the maximum labels; initInfo and refreshInfo write the current amounts,
    // which stand 30 points lower.
    myGoldMaxLabel = at(addImgBMFont("0", 24, 300, kLeft, 1), W - 174, H - 42);
    myGoldLabel = at(addImgBMFont("0", 24, 300, kLeft, 1), W - 224, H - 72);
    myOilMaxLabel = at(addImgBMFont("0", 24, 300, kLeft, 1), W - 174, H - 103);
    myOilLabel = at(addImgBMFont("0", 24, 300, kLeft, 1), W - 224, H - 133);
    // refreshInfo swells these two icons when the amount beside them changes, and leaves that out
    // for an icon that is null.
    myGoldIcon = at(addImage(frameOf("ui_icon_money"), 0), W - 64, H - 91);
    myOilIcon = at(addImage(frameOf("ui_icon_oil"), 0), W - 64, H - 150);
}

void FightUI::addScorePlate() {
    const float W = battle_screens::windowWidth();
    const float H = battle_screens::windowHeight();
    float p = kPlateWidth;
    if (engine::SpriteFrame* const plateFrame = frameOf("ui_replay_score")) {
        UIImage* const plate = addImage(plateFrame, 0);
        p = plate ? static_cast<float>(plate->getWidth()) : p;
        at(plate, W - p - 20, H - 270);
    }
    // With the fallback width of 200 the stars stand at W - 179, W - 121 and W - 64; a plate of
    // another width shifts all three alike.
    const float starX[] = {W - p + 21, W - p + 79, W - p + 136};
    for (int i = 0; i < 3; ++i) {
        UIImage* const star = at(addImage(frameOf("ui_replay_star"), 0), starX[i], H - 210);
        // showStars swells an earned star to twice its size; the anchor in the middle makes it
        // grow evenly to all sides.
        if (star && star->getSprite()) {
            star->getSprite()->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        }
        starImages[i] = star;
    }
    percentLabel = at(addImgFont(lumen::kSceneNormalFont, 26, 220, kCentre, 1, UIImgFont::kNoCentring), W - p - 30,
                      H - 268);
    if (percentLabel) {
        percentLabel->setString("0%");
    }
    // Used only for the animation in showStars, which loads the picture for the number of stars
    // and makes it visible.
    bigStar = addImage(frameOf("ui_replay_star1"), 0);
    setShown(bigStar, false);
}

void FightUI::addCountdown() {
    const float W = battle_screens::windowWidth();
    const float H = battle_screens::windowHeight();
    const float middle = static_cast<float>(static_cast<int>(W - 140) / 2);
    const bool campaign = player().isAttackStage();
    // Only a raid offers another search, and not while the tutorial is at its find step. Otherwise
    // nextButton and findCostLabel stay null.
    if (!campaign && !fort::GuideMgr::getSingleton().isAt(fort::guide_steps::raid::kFind)) {
        nextButton = at(addButton(frameOf("attack_newfind"), this, &FightUI::newFindCallback, 0), W - 200, 200);
        if (nextButton) {
            // The price shown is read once here; newFindCallback asks for it again when the button
            // is pressed.
            findCostLabel = at(addImgFont(lumen::kSceneNormalFont, 26, 180, kRight, 1, UIImgFont::kNoCentring),
                               W - 200 - 50, 200 + 13);
            if (findCostLabel) {
                findCostLabel->setString(lumen::formatText("%d", player().getFindGold()));
            }
        }
    }
    timerLabel = at(addImgFont(lumen::kSceneNormalFont, 24, 200, kCentre, 1, UIImgFont::kNoCentring), middle - 20,
                    H - 128);
    // Stands until the first scouting frame writes the real time.
    if (timerLabel) {
        timerLabel->setString("30");
    }
    phaseImage = at(addImage(frameOf("ui_fight_img_start"), 0), middle + 25, H - 100);
    // Hidden rather than left out: stepBattle still writes the seconds into the label.
    if (campaign) {
        setShown(timerLabel, false);
        setShown(phaseImage, false);
    }
}

// ----- phases and notifications ---------------------------------------------------

void FightUI::chgMode(int newPhase, bool begun) {
    phase = newPhase;
    // Forgetting the shown second makes the next showCountdown write its text, even if the new
    // countdown happens to start on the same number.
    shownSeconds = -1;
    if (phase != kBattle) {
        return;
    }
    fort::LogicInfo& state = player();
    // Callers pass begun as true when the fight already runs or has stopped. Only false lets the
    // HUD start it, and the second test keeps a running fight from being started twice.
    if (!begun && !state.m_fightBegun) {
        state.beginFight();
    }
    // A box opened while scouting, such as the one about missing gold, refers to a choice that is
    // gone once the battle runs.
    if (GameWorld* const world = battle_screens::host()) {
        world->hideMsgUI_break();
    }
    fort::SoundMgr& sound = fort::SoundMgr::getSingleton();
    sound.playEffect("fight_start.mp3");
    sound.playBackgroundMusic(fort::SoundMgr::kFightMusic);
    if (phaseImage) {
        phaseImage->reload(frameOf("ui_fight_img_end"));
    }
}

bool FightUI::onNotify(int id) {
    switch (id) {
        case fort::NotifyId::UnitDeployed:
            // Only the first deploy finds the HUD still scouting. begun is true, so chgMode
            // changes picture and music without calling beginFight.
            if (phase == kScouting) {
                chgMode(kBattle, true);
            }
            if (GameWorld* const world = battle_screens::host(); world && world->viewFight) {
                world->viewFight->refresh();
            }
            refreshTip();
            advanceDeployTutorial();
            break;
        case fort::NotifyId::BattleOver:
            // onStopAttack runs for each BattleOver, while overHeard lets only the first one
            // schedule exit, so the result screen is not asked for twice.
            player().onStopAttack(false);
            if (!overHeard) {
                overHeard = true;
                scheduleOnce("exit", [this](float dt) { exit(dt); }, kExitSeconds);
            }
            break;
        case fort::NotifyId::LootChanged:
            // Raised before refreshInfo, which clears the flag when it runs but leaves it when
            // less than a second has passed; MutUpdate then catches up. A campaign stage leaves
            // the refresh to MutUpdate altogether.
            refreshPending = true;
            if (!player().isAttackStage()) {
                refreshInfo();
            }
            break;
        case fort::NotifyId::OpponentReady:
            refreshInfo();
            break;
        case fort::NotifyId::TownHallDestroyed:
            if (!player().isAttackStageDef()) {
                stars.onTownHall();
                showStars();
            }
            break;
        default:
            break;
    }
    return true;
}

void FightUI::noticeStop() {
    // stepBattle calls this on each frame after the stop. The notification comes back through the
    // hub to onNotify, which sets overHeard and so ends the repetition.
    if (!overHeard) {
        fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::BattleOver);
    }
}

void FightUI::exit(float) {
    // The host is held in a local, so no member of the HUD is read after hideFightUI. Keep it so,
    // as hiding may release the form.
    if (GameWorld* const world = battle_screens::host()) {
        world->hideFightUI();
        world->showScoreUI();
    }
}

// ----- buttons -------------------------------------------------------------------------

void FightUI::menuCloseCallback(engine::Ref*) {
    GameWorld* const world = battle_screens::host();
    if (!world) {
        return;
    }
    // In the battle phase the button only opens the message box and leaves HUD and fight as they
    // are. While scouting it goes home at once.
    if (phase == kBattle) {
        player().m_msgBoxType = MsgUI_break::kEndBattle;
        world->showMsgUI_break();
        return;
    }
    world->hideFightUI();
    world->showChgScene(1);
    player().goHome(false, true);
}

void FightUI::newFindCallback(engine::Ref*) {
    GameWorld* const world = battle_screens::host();
    fort::LogicInfo& state = player();
    const int price = state.getFindGold();
    // Gold equal to the price is enough. With 300 gold and a price of 500 the box names the
    // missing 200 and no search starts. The gold itself is only compared here, not reduced.
    if (state.m_myInfo.gold < price) {
        state.m_msgBoxType = MsgUI_break::kNoGoldInfo;
        MsgUI_break::show(MsgUI_break::kNoGold, lumen::formatText("%d", price - state.m_myInfo.gold), world,
                          MsgUI_break::kRetrySearch);
        return;
    }
    if (world) {
        world->showChgScene(0);
    }
    // The search starts even without a host. Closing the HUD comes last, after everything else the
    // handler has to do.
    state.findAttackUser();
    if (world) {
        world->hideFightUI();
    }
}
