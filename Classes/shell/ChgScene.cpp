/*
 * Covers a change of game mode with an animated picture and opens the next screen when the change
 * is complete. init builds the pictures, starts listening and schedules the timer; after that
 * onProc and OnSplashTimer drive everything. For a raid these two meet through timerDone and
 * dataReady, and whichever comes second calls onFinish. The other completing messages bypass both
 * flags. onFinish picks the screen from LogicInfo's game mode, so that mode must already be the
 * new one when the message arrives here.
 */
#include "shell/ChgScene.h"

#include <json/value.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/sprites/Animation.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/net/ReplyMessages.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/image/ImgMgr.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIStretchImage.h"

namespace {

namespace steps = fort::guide_steps;

// Drawn a tenth larger than the window size it is stretched to.
constexpr float kBackgroundScale = 1.1f;
// Subtracted from y, and y grows upwards, so the caption stands 100 units below the centre.
constexpr float kCaptionDrop = 100;

engine::Size windowSize() {
    return engine::Director::instance().visibleSize();
}

// A missing picture is said and the change goes on without it.
engine::SpriteFrame* splashFrame(const std::string& name) {
    engine::SpriteFrame* const frame = lumen::ImgMgr::getSingleton().getFrame(name);
    if (!frame) {
        engine::logWarning("scene-change splash: no picture \"%s\"; the change goes on without it", name.c_str());
    }
    return frame;
}

// The messages that end a change at once, without the least time of a raid.
bool endsAtOnce(const std::string& cid) {
    return cid == "visitotherok" || cid == "initok" || cid == "replay" || cid == "stageok";
}

void hideSplash() {
    GameWorld::onCurrent(&GameWorld::hideChgScene);
}

}  // namespace

ChgScene* ChgScene::create(int mode) {
    return engine::createInitialized<ChgScene>(mode);
}

ChgScene::~ChgScene() = default;

// Any mode other than kHomebound counts as outbound. The pictures are made before goHome or goOut
// runs, because those place the picture again for their direction.
bool ChgScene::init(int mode) {
    if (!UIForm::init()) {
        return false;
    }
    timerDone = false;
    dataReady = false;
    addBackground();
    picture = addCentred("chgscene006", 0);
    caption = addCentred("chgscenetext006", kCaptionDrop);
    animate(picture, "chgscene");
    animate(caption, "chgscenetext");
    fort::NetListenerMgr::getSingleton().addListener(this);
    // The schedule repeats every kMinSeconds; the first tick sets timerDone and later ones find it
    // already set.
    schedule("OnSplashTimer", [this](float dt) { OnSplashTimer(dt); }, kMinSeconds);
    if (mode == kHomebound) {
        goHome();
    } else {
        goOut();
    }
    GameWorld::onCurrent(&GameWorld::hideMainUI);
    return true;
}

void ChgScene::addBackground() {
    engine::SpriteFrame* const frame = splashFrame("chgscene_bk");
    if (!frame) {
        return;
    }
    const engine::Size window = windowSize();
    UIStretchImage* const background =
        addStretchImage(frame, static_cast<int>(window.width), static_cast<int>(window.height));
    if (background) {
        background->setPosition(0, 0);
        background->setScale(kBackgroundScale);
    }
}

// Centres the image by its lower left corner: in a window 960 wide, an image 200 wide gets x =
// (960 - 200) / 2 = 380. Returns null when the frame or the image is missing, which animate and
// placePicture accept.
UIImage* ChgScene::addCentred(const char* frameName, float dropY) {
    engine::SpriteFrame* const frame = splashFrame(frameName);
    UIImage* const image = frame ? addImage(frame, 0) : nullptr;
    if (image) {
        const engine::Size window = windowSize();
        image->setPosition((window.width - static_cast<float>(image->getWidth())) / 2,
                           (window.height - static_cast<float>(image->getHeight())) / 2 - dropY);
    }
    return image;
}

void ChgScene::animate(UIImage* image, const char* prefix) {
    if (!image || !image->getSprite()) {
        return;
    }
    std::vector<engine::SpriteFrame*> frames;
    // The number is padded to three digits and starts at 1, so the prefix "chgscene" gives
    // "chgscene001" to "chgscene006". A missing frame is left out and the animation runs with the
    // rest.
    for (int number = 1; number <= kFrames; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%03d", prefix, number);
        if (engine::SpriteFrame* const frame = splashFrame(name)) {
            frames.push_back(frame);
        }
    }
    // With no frame at all the still picture stays as it is.
    if (frames.empty()) {
        return;
    }
    // With all six frames one round takes 6 x 0.08 = 0.48 s, and it repeats for as long as the
    // sprite lives.
    image->getSprite()->runAction(
        engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, kFrameSeconds))));
}

void ChgScene::goOut() {
    fort::SoundMgr::getSingleton().playFight();
    placePicture(1.0f, 0);
}

void ChgScene::goHome() {
    fort::SoundMgr::getSingleton().playHome();
    // Mirrored about its left edge: moved right by its width, it covers the same area.
    placePicture(-1.0f, picture ? static_cast<float>(picture->getWidth()) : 0);
}

// Replaces the position addCentred gave. With a window 960 wide and a picture 200 wide, outbound
// puts x at 380; homebound adds 200 for x = 580, and the scale of -1 draws from there back to 380.
void ChgScene::placePicture(float scaleX, float shiftX) {
    if (!picture) {
        return;
    }
    const engine::Size window = windowSize();
    picture->setScaleX(scaleX);
    picture->setPosition((window.width - static_cast<float>(picture->getWidth())) / 2 + shiftX,
                         (window.height - static_cast<float>(picture->getHeight())) / 2);
}

bool ChgScene::onProc(const Json::Value& message) {
    if (!message.isObject()) {
        return true;
    }
    // Closing lets the host drop its reference; this one keeps the splash
    // alive until the handler is done.
    const engine::RefPtr<ChgScene> keep(this);
    const std::string cid = fort::messageText(message["cid"]);
    if (cid == "otheruserok") {
        dataReady = true;
        // Data that comes after 1.2 s waits for the tick at 2 s; data that comes after 3.5 s
        // finishes the change here at once.
        if (timerDone) {
            onFinish();
        }
    } else if (endsAtOnce(cid)) {
        // The splash is closed first because onFinish leaves it open in a mode without a screen.
        // From here on only the reference held above is sure to keep this object alive.
        hideSplash();
        onFinish();
    }
    return true;
}

void ChgScene::OnSplashTimer(float) {
    // onFinish closes the splash from inside its own timer callback, so a reference is held here
    // as well.
    const engine::RefPtr<ChgScene> keep(this);
    timerDone = true;
    if (dataReady) {
        onFinish();
    }
}

// Loads the hero resources for the new mode, then opens that mode's screen. The loading comes
// before the host check, so it happens even when there is no dialog host to open anything.
void ChgScene::onFinish() {
    const fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    const fort::PersonMgr& persons = fort::PersonMgr::getSingleton();
    // A replay has its own loader for the hero resources; every other mode shares the second one.
    if (state.m_gameMode == fort::LogicInfo::kModeReplay) {
        persons.loadHeroRes_Replay();
    } else {
        persons.loadHeroRes();
    }
    GameWorld* const world = GameWorld::current();
    if (!world) {
        engine::logWarning("scene-change splash: no dialog host; game mode %d opens nothing", state.m_gameMode);
        return;
    }
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    switch (state.m_gameMode) {
        case fort::LogicInfo::kModeRaid:
            world->showFightUI();
            guide.advance({{steps::raid::kFind, steps::raid::kBattle.text}});
            world->hideChgScene();
            return;
        case fort::LogicInfo::kModeVisit:
            world->showVisitUI();
            world->hideChgScene();
            return;
        case fort::LogicInfo::kModeHome:
            world->showMainUI();
            // Home from a tutorial battle: the pair it set is shown.
            for (const steps::BattleHome& way : steps::kBattleHomes) {
                // Moving from a step to itself shows that step again without going further. The
                // first pair that matches ends the search.
                if (guide.advance({{way.home, way.home}})) {
                    break;
                }
            }
            world->hideChgScene();
            return;
        case fort::LogicInfo::kModeReplay:
            world->showReplayUI();
            world->hideChgScene();
            return;
        case fort::LogicInfo::kModeStage:
        case fort::LogicInfo::kModeDefenceStage:
            world->showFightUI();
            world->hideChgScene();
            // By now the splash is closed; only the local guide reference is used, no member of
            // the form.
            guide.advance({{steps::campaign::kFirstStage.fight, steps::campaign::kFirstBattle.text},
                           {steps::campaign::kSecondStage.fight, steps::campaign::kSecondBattle.text}});
            return;
        default:
            // Still waiting for the server: the splash stays.
            return;
    }
}

void ChgScene::returnHome(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showChgScene, kOutbound);
}
