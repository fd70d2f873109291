/*
 * Draws the overlay of a replay and keeps it in step with the playback through notifications. init
 * swaps the music, builds the widgets and resets the star count; after that onNotify drives the
 * display, with loot changes going to refreshInfo and the town hall's fall to the star count. Both
 * paths end in showStars, which draws from the shared stars member. The playback speed is held by
 * PlayerScene, and this form only sets it and reads it back.
 */
#include "screens/battle/ReplayUI.h"

#include <algorithm>

#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/sprites/Sprite.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/BattleScreens.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgFont.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;
using battle_screens::setShown;

// The next speed of the speed button: 1, 2, 4, then 1 again.
int nextSpeed(int speed) {
    switch (speed) {
        case 1:
            return 2;
        case 2:
            return 4;
        case 4:
            return 1;
        default:
            // A speed outside the cycle is kept as it is: 3 stays 3.
            return speed;
    }
}

namespace opening = fort::guide_steps::opening;

bool tutorialAt(fort::guide_steps::Pair at) {
    return fort::GuideMgr::getSingleton().isAt(at);
}

}  // namespace

ReplayUI* ReplayUI::create() {
    return engine::createInitialized<ReplayUI>();
}

ReplayUI::~ReplayUI() {
    // The manager holds the form's address, so the form must leave the list before it is
    // destroyed.
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool ReplayUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    fort::SoundMgr& sound = fort::SoundMgr::getSingleton();
    sound.closeMusic();
    sound.playBackgroundMusic(fort::SoundMgr::kFightMusic);
    addLayout();
    stars = battle_hud::StarCount();
    showStars();
    // Comes last because it hides widgets that addLayout has to create first.
    refresh();
    return true;
}

void ReplayUI::addLayout() {
    const float W = battle_screens::windowWidth();
    const float H = battle_screens::windowHeight();
    if (engine::Sprite* const mask = lumen::ImgMgr::getSingleton().loadImg("screenmask")) {
        if (UIImage* const image = at(addImage(mask->spriteFrame(), 0), 0, 0)) {
            // Stretches the mask over the window: a picture 32 wide in a window 960 wide is scaled
            // by 30. The minimum of 1 prevents a division by zero for an empty picture.
            image->setScaleX(W / static_cast<float>(std::max(image->getWidth(), 1)));
            image->setScaleY(H / static_cast<float>(std::max(image->getHeight(), 1)));
        }
    }
    backButton = at(addButton(frameOf("ui_replay_return"), this, &ReplayUI::menuBackCallback, 0), 20, 20);
    titleImage = addImage(frameOf("ui_replay_title"), 0);
    if (titleImage) {
        at(titleImage, W - static_cast<float>(titleImage->getWidth()) - 20,
           H - static_cast<float>(titleImage->getHeight()) - 10);
    }
    scorePlate = addImage(frameOf("ui_replay_score"), 0);
    // The stars and the percentage are placed from the plate's height, so they follow it at the
    // top left. With H 640 and p 100 the plate stands at y 530, the stars at 591 and the label at
    // 532. A missing plate counts as height 0.
    const float p = scorePlate ? static_cast<float>(scorePlate->getHeight()) : 0;
    at(scorePlate, 20, H - p - 10);
    const float starX[] = {60, 118, 175};
    for (int i = 0; i < 3; ++i) {
        UIImage* const star = at(addImage(frameOf("ui_replay_star"), 0), starX[i], H - p + 51);
        if (star && star->getSprite()) {
            // With the anchor in the middle, the pop in showStars grows the star about its own
            // centre.
            star->getSprite()->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        }
        starImages[i] = star;
    }
    percentLabel = at(addImgFont(lumen::kSceneNormalFont, 26, 180, lumen::MapFont2::kAlignCenter, 1,
                                 UIImgFont::kNoCentring),
                      30, H - p - 8);
    if (percentLabel) {
        percentLabel->setString("0%");
    }
    speedButton = addButton(frameOf("ui_replay_speed"), this, &ReplayUI::setSpeed, 0);
    if (speedButton) {
        at(speedButton, (W - speedButton->contentSize().width) / 2, 20);
    }
    speedLabel = addImgFont(lumen::kSceneNormalFont, 24, 300, lumen::MapFont2::kAlignLeft, 1, UIImgFont::kNoCentring);
    showSpeed();
}

void ReplayUI::showSpeed() {
    if (!speedLabel) {
        return;
    }
    speedLabel->setString(lumen::formatText("X %d", fort::PlayerScene::getSingleton().replaySpeed));
    // The text's width varies with the speed, so the label is centred anew each time: 60 wide in a
    // window of 960 puts it at x 450.
    at(speedLabel, (battle_screens::windowWidth() - static_cast<float>(speedLabel->getWidth())) / 2, 30);
}

// ----- notifications and stars ---------------------------------------------------------

bool ReplayUI::onNotify(int id) {
    switch (id) {
        case fort::NotifyId::LootChanged:
            refreshInfo();
            break;
        case fort::NotifyId::TownHallDestroyed:
            // The star must be counted before the redraw, since showStars takes its number from
            // stars.
            stars.onTownHall();
            showStars();
            break;
        case fort::NotifyId::ReplayEnded:
            MsgUI_break::show(
                MsgUI_break::kReplayOver,
                battle_screens::viewText(tutorialAt(opening::kIntroReplayEnd) ? "msg_replay_guide" : "msg_replay"),
                battle_screens::host(), MsgUI_break::kRetryNone);
            break;
        default:
            break;
    }
    // Every id gets the same answer, including those the switch passes over.
    return true;
}

void ReplayUI::refreshInfo() {
    const float ratio = fort::LogicInfo::getSingleton().m_fightScore.ratio;
    if (percentLabel) {
        percentLabel->setString(battle_hud::percentText(ratio));
    }
    // Loot changes may come often, and each showStars call replays the newest star's pop, so the
    // stars are redrawn only when onDestruction reports true.
    if (stars.onDestruction(ratio)) {
        showStars();
    }
}

void ReplayUI::showStars() {
    // At this tutorial step the stars stay hidden, though onNotify goes on counting them.
    if (tutorialAt(opening::kIntroReplayEnd)) {
        for (UIImage* const star : starImages) {
            setShown(star, false);
        }
        return;
    }
    // With 2 stars, images 0 and 1 are shown, image 2 is hidden, and image 1, the newest, pops to
    // double size and back.
    const int shown = std::min(stars.stars, battle_hud::kMaxStars);
    for (int i = 0; i < 3; ++i) {
        setShown(starImages[i], i < shown);
    }
    if (shown > 0 && starImages[shown - 1] && starImages[shown - 1]->getSprite()) {
        starImages[shown - 1]->getSprite()->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.3f, 2.0f), engine::ScaleTo::create(0.3f, 1.0f)));
    }
}

void ReplayUI::refresh() {
    // This is a different tutorial step from the one showStars tests: here the whole overlay is
    // hidden, there just the stars.
    if (!tutorialAt(opening::kIntroReplay)) {
        return;
    }
    // The element type is spelled out because the list mixes pointers to different widget classes,
    // from which no common type would be deduced.
    for (engine::Node* const node : std::initializer_list<engine::Node*>{
             backButton, speedButton, speedLabel, scorePlate, titleImage, percentLabel, starImages[0], starImages[1],
             starImages[2]}) {
        setShown(node, false);
    }
}

// ----- buttons -----------------------------------------------------------------------------

void ReplayUI::setSpeed(engine::Ref*) {
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    // Must precede showSpeed, which reads the new value back from the scene.
    scene.setReplaySpeed(nextSpeed(scene.replaySpeed));
    showSpeed();
}

void ReplayUI::menuBackCallback(engine::Ref*) {
    // The replay is stopped even without a host. After hideReplayUI only the local world pointer
    // is used, nothing of the form.
    fort::LogicInfo::getSingleton().stopReplay();
    if (GameWorld* const world = battle_screens::host()) {
        world->hideReplayUI();
        world->showMainUI();
        world->showChgScene(0);
    }
}
