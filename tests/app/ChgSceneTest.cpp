// The scene-change splash: how long each change shows it, what it opens when
// the change is complete, its pictures, and the dialog host's hold on it.
#include <gtest/gtest.h>

#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/AppTestKit.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "shell/ChgScene.h"
#include "shell/ChgSceneLayer.h"
#include "shell/GameWorld.h"
#include "lumen/image/ImgMgr.h"
#include "support/LogCapture.h"
#include "ui/UIImage.h"

namespace {

using app_test::AppTest;
using app_test::StubForm;
using fort::LogicInfo;

// The step counts in the tables below are multiples of this: step 20 is 2.0 s after the splash
// opens, and step 50, where the search ends, is 5 s.
constexpr float kStep = 0.1f;

// The host with stand-in dialogs, and the splash as the hub's only listener:
// the tests play the player state's part and set the game mode themselves.
class SplashTest : public AppTest {
protected:
    SplashTest() {
        pastTheTutorial();
        world = GameWorld::create();
        stage().addChild(world.get());
        world->formFactoryOverride = [](FormId) -> UIForm* { return engine::createInitialized<StubForm>(); };
        world->hideMainUI();
        world->showMainUI();
        fort::NetListenerMgr::getSingleton().clear();
        // Each test starts between two modes, so a splash that finishes did so because the test
        // set a mode and delivered a message.
        state().m_gameMode = LogicInfo::kModeWaiting;
    }

    static LogicInfo& state() { return LogicInfo::getSingleton(); }
    // Sends a message that carries nothing but its cid through the hub, to whoever is registered
    // there. Set m_gameMode first: "stageok" and "otheruserok" serve several cases, and the splash
    // picks its screen and its least time by the mode it finds when the message arrives.
    static void deliver(const std::string& cid) {
        Json::Value message(Json::objectValue);
        message["cid"] = cid;
        fort::NetListenerMgr::getSingleton().onProc(message);
    }
    // Compares addresses and does not look into the splash, so it can also be asked about a weak
    // pointer that has already become null.
    static bool listening(const ChgScene* splash) {
        const std::vector<fort::NetListener*> all = fort::NetListenerMgr::getSingleton().listeners();
        return std::find(all.begin(), all.end(), splash) != all.end();
    }
    // The screens a finished change opens: which of them are open.
    std::vector<FormId> openScreens() const {
        std::vector<FormId> open;
        // The result keeps this order, and comparing it with a vector of one id proves both that
        // the wanted screen is open and that the other three are not.
        for (const FormId id : {FormId::MainUI, FormId::FightUI, FormId::VisitUI, FormId::ReplayUI}) {
            if (world->isOpen(id)) {
                open.push_back(id);
            }
        }
        return open;
    }

    // Declared before the world and therefore destroyed after it: the fixture lets go of its world
    // while the pack still stands.
    app_test::GamePack pack;
    engine::RefPtr<GameWorld> world;
};

// The nine cases run one after another in the same world. An opponent who arrives at step 5 still
// waits for step 20, the raid's 2 s; one who arrives at step 30 is past that time, so the battle
// opens in the same step. The last case sets the raid mode but sends the wrong cid, which shows
// that the mode alone does not finish a change.
TEST_F(SplashTest, EachChangeClosesWhenItsServerMessageHasComeAndARaidShowsAtLeastTwoSeconds) {
    const struct {
        const char* name;
        int splashMode;
        int gameMode;     // what the player state switched to with the message
        const char* cid;  // nullptr: no message comes
        int messageStep;  // in steps of 0.1 s from the open
        FormId screen;
        int opensAtStep;  // -1: nothing opens within 5 s
    } cases[] = {
        {"raid, opponent after 0.5 s", 0, LogicInfo::kModeRaid, "otheruserok", 5, FormId::FightUI, 20},
        {"raid, opponent after 3 s", 0, LogicInfo::kModeRaid, "otheruserok", 30, FormId::FightUI, 30},
        {"raid, the opponent never comes", 0, LogicInfo::kModeWaiting, nullptr, 0, FormId::FightUI, -1},
        {"visit", 0, LogicInfo::kModeVisit, "visitotherok", 1, FormId::VisitUI, 1},
        {"replay", 0, LogicInfo::kModeReplay, "replay", 1, FormId::ReplayUI, 1},
        {"campaign stage", 0, LogicInfo::kModeStage, "stageok", 1, FormId::FightUI, 1},
        {"defence stage", 0, LogicInfo::kModeDefenceStage, "stageok", 1, FormId::FightUI, 1},
        {"home, at once", 1, LogicInfo::kModeHome, "initok", 1, FormId::MainUI, 1},
        {"another message", 0, LogicInfo::kModeRaid, "userinfo", 1, FormId::FightUI, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state().m_gameMode = LogicInfo::kModeWaiting;
        world->showChgScene(c.splashMode);
        // A weak pointer, so that the test itself does not keep the splash alive and can see at
        // the end whether anybody else does.
        const engine::WeakPtr<ChgScene> splash = world->chgScene.get();
        ASSERT_TRUE(splash);
        EXPECT_TRUE(openScreens().empty()) << "the HUD closes with the open";
        int openedAt = -1;
        // Time moves first, then the message is delivered, then the screen is looked for. A change
        // without a least time therefore opens in the very step of its message, which is why
        // visit, replay and stages expect step 1 for a message at step 1.
        for (int step = 1; step <= 50 && openedAt < 0; ++step) {
            advance(kStep);
            if (c.cid && step == c.messageStep) {
                state().m_gameMode = c.gameMode;
                deliver(c.cid);
            }
            if (world->isOpen(c.screen)) {
                openedAt = step;
            }
        }
        EXPECT_EQ(openedAt, c.opensAtStep);
        if (c.opensAtStep < 0) {
            EXPECT_TRUE(world->chgScene) << "the splash waits on";
            EXPECT_FALSE(AppTest::mapInput());
        } else {
            // openedAt has shown the wanted screen; this adds that no second one, such as the HUD,
            // opened with it.
            EXPECT_EQ(openScreens(), std::vector<FormId>{c.screen});
            EXPECT_FALSE(world->chgScene) << "the host let go of it";
            EXPECT_FALSE(listening(splash.get()));
            EXPECT_TRUE(AppTest::mapInput());
            EXPECT_FALSE(AppTest::sheetLoaded("chgscene"));
            // The checks above need only the host's pointer and the listener entry to be gone. The
            // object itself is expected to be freed only once drain() has run.
            drain();
            EXPECT_FALSE(splash) << "nothing else holds it";
        }
        // Clears up for the next case whichever way this one ended. A splash still waiting has to
        // go, because another open would be ignored while it stands, and the main UI has to be
        // back so that the next open can be seen to close it.
        world->hideChgScene();
        world->hideFightUI();
        world->hideVisitUI();
        world->hideReplayUI();
        world->showMainUI();
    }
}

TEST_F(SplashTest, ItCoversTheWindowAndTakesTheMapsInputWhileTheHUDIsClosed) {
    world->showChgScene(ChgScene::kOutbound);
    ChgScene* const splash = world->chgScene.get();
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->parent(), world.get());
    EXPECT_EQ(splash->zOrder(), 1);
    EXPECT_EQ(splash->position(), engine::Vec2(0, 0));
    EXPECT_FALSE(world->isOpen(FormId::MainUI));
    EXPECT_FALSE(AppTest::mapInput());
    EXPECT_TRUE(AppTest::sheetLoaded("chgscene"));
    EXPECT_TRUE(listening(splash));

    const engine::Size window = director().visibleSize();
    // Both are dereferenced below, so a missing one ends the test here instead of crashing it.
    ASSERT_TRUE(splash->picture && splash->caption);
    // The position is the picture's corner, so half of the space left over lies on each side: a
    // picture 400 wide in a window 960 wide would stand at 280.
    const float pictureX = (window.width - static_cast<float>(splash->picture->getWidth())) / 2;
    const float pictureY = (window.height - static_cast<float>(splash->picture->getHeight())) / 2;
    EXPECT_EQ(splash->picture->position(), engine::Vec2(pictureX, pictureY));
    EXPECT_EQ(splash->caption->position(),
              engine::Vec2((window.width - static_cast<float>(splash->caption->getWidth())) / 2,
                           (window.height - static_cast<float>(splash->caption->getHeight())) / 2 - 100));
    // Six frames of 0.08 s each, round and round.
    engine::Sprite* const sprite = splash->picture->getSprite();
    ASSERT_TRUE(sprite);
    // Exactly one action: a second one would mean that two animations drive the same sprite.
    EXPECT_EQ(sprite->runningActionCount(), 1u);
    // Six steps complete the round and bring back the first frame, and the seventh moves on to the
    // second. The expected chgscene002 after seven steps thus shows that the animation starts
    // over.
    for (int i = 0; i < 7; ++i) {
        advance(ChgScene::kFrameSeconds);
    }
    EXPECT_EQ(sprite->spriteFrame(), lumen::ImgMgr::getSingleton().getFrame("chgscene002"));
}

// Where the picture lands on the window, corner to corner.
engine::Rect onWindow(const UIImage& image) {
    const engine::Sprite& sprite = *image.getSprite();
    // Under a negative x scale the sprite's own left corner lands on the right, so the smaller
    // coordinate becomes the origin and the distance becomes the size. Corners at x 700 and 260
    // give an origin of 260 and a width of 440.
    const engine::Vec2 a = sprite.convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = sprite.convertToWorldSpace(engine::Vec2(sprite.contentSize().width, sprite.contentSize().height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Flipping the scale alone would turn the picture about its own reference point and could move it
// off its place. Comparing the two window rectangles shows that the position makes up for the
// flip.
TEST_F(SplashTest, TheHomeboundPictureIsMirroredOverTheSameArea) {
    world->showChgScene(ChgScene::kOutbound);
    ASSERT_TRUE(world->chgScene && world->chgScene->picture);
    const engine::Rect outbound = onWindow(*world->chgScene->picture);
    EXPECT_EQ(world->chgScene->picture->scaleX(), 1.0f);
    // The outbound splash must be closed first, since an open request is ignored while one is
    // showing and the second half would measure the same picture again.
    world->hideChgScene();
    drain();

    world->showChgScene(ChgScene::kHomebound);
    ASSERT_TRUE(world->chgScene && world->chgScene->picture);
    EXPECT_EQ(world->chgScene->picture->scaleX(), -1.0f);
    const engine::Rect homebound = onWindow(*world->chgScene->picture);
    EXPECT_EQ(homebound.origin, outbound.origin);
    EXPECT_EQ(homebound.size, outbound.size);
}

TEST_F(SplashTest, ASecondOpenWhileOneIsOpenDoesNothing) {
    world->showChgScene(ChgScene::kOutbound);
    ChgScene* const first = world->chgScene.get();
    ASSERT_TRUE(first);
    // Counted with the first splash already attached, so an equal count afterwards means that no
    // second one was added, even one the host does not point to.
    const std::size_t children = world->children().size();
    world->showChgScene(ChgScene::kHomebound);
    EXPECT_EQ(world->chgScene.get(), first);
    EXPECT_EQ(world->children().size(), children);
    EXPECT_EQ(first->picture->scaleX(), 1.0f) << "still the outbound one";
    // The fixture emptied the hub, so the one listener left is the first splash.
    EXPECT_EQ(fort::NetListenerMgr::getSingleton().listeners().size(), 1u);
}

TEST_F(SplashTest, ClosingWithNoSplashOpenOnlyTurnsMapInputOn) {
    // Switched off beforehand, so that finding it on afterwards is the work of hideChgScene and
    // not the state it started in.
    AppTest::setMapInput(false);
    const std::size_t children = world->children().size();
    world->hideChgScene();
    EXPECT_TRUE(AppTest::mapInput());
    EXPECT_EQ(world->children().size(), children);
}

TEST_F(SplashTest, TheTutorialMovesOnWhereItWaitsForTheBattleToBegin) {
    const struct {
        const char* name;
        int gameMode;
        const char* cid;
        // The tutorial's place before the change and the place expected after it. A raid moves
        // (14, 20) to (15, 0), a campaign stage (3, 40) to (4, 0) and a defence stage (6, 40) to
        // (7, 0). The other rows miss either the place or the mode and must stay where they are.
        int step, subStep;
        int toStep, toSubStep;
    } cases[] = {
        {"raid at (14, 20)", LogicInfo::kModeRaid, "otheruserok", 14, 20, 15, 0},
        {"raid elsewhere", LogicInfo::kModeRaid, "otheruserok", 14, 19, 14, 19},
        {"stage at (3, 40)", LogicInfo::kModeStage, "stageok", 3, 40, 4, 0},
        {"defence stage at (6, 40)", LogicInfo::kModeDefenceStage, "stageok", 6, 40, 7, 0},
        {"stage elsewhere", LogicInfo::kModeStage, "stageok", 3, 41, 3, 41},
        {"visit at (14, 20)", LogicInfo::kModeVisit, "visitotherok", 14, 20, 14, 20},
    };
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        guide.refresh(c.step, c.subStep);
        world->showChgScene(ChgScene::kOutbound);
        state().m_gameMode = c.gameMode;
        deliver(c.cid);
        // A raid needs 20 steps to reach its 2 s, and one more is allowed for rounding. The other
        // changes have already finished with the message, so the loop ends before its first step.
        for (int i = 0; i < 21 && world->chgScene; ++i) {
            advance(kStep);
        }
        EXPECT_FALSE(world->chgScene);
        EXPECT_EQ(guide.step, c.toStep);
        EXPECT_EQ(guide.subStep, c.toSubStep);
        world->hideFightUI();
        world->hideVisitUI();
    }
}

TEST_F(SplashTest, AHostThatGoesWithItsSplashOpenLeavesNoListenerBehind) {
    world->showChgScene(ChgScene::kOutbound);
    // Both the stage and the fixture hold the world, so both have to let go before it can be
    // destroyed together with its splash.
    stage().removeChild(world.get());
    world.reset();
    drain();
    EXPECT_TRUE(fort::NetListenerMgr::getSingleton().listeners().empty());
    AppTest::setSceneHost(nullptr);
    // Home mode with "initok" is the pair that completes a way home, so a splash still registered
    // would act on it. The hub must hold no pointer to the destroyed one.
    state().m_gameMode = LogicInfo::kModeHome;
    deliver("initok");  // reaches nobody
}

// Without its pictures the splash still covers the change.
class SplashWithoutPictures : public AppTest {
protected:
    app_test::FixtureSheets sheets;
};

TEST_F(SplashWithoutPictures, AMissingPictureIsSaidAndTheChangeGoesOn) {
    pastTheTutorial();
    engine::RefPtr<GameWorld> world(GameWorld::create());
    stage().addChild(world.get());
    world->formFactoryOverride = [](FormId) -> UIForm* { return engine::createInitialized<StubForm>(); };
    // Closed by hand, so that finding the main UI open at the end shows that the finished change
    // opened it.
    world->hideMainUI();
    fort::NetListenerMgr::getSingleton().clear();
    // The capture has to exist before the splash opens, because the missing pictures are logged
    // while it is being built.
    const testing_support::LogCapture log;
    world->showChgScene(ChgScene::kHomebound);
    ASSERT_TRUE(world->chgScene);
    EXPECT_EQ(world->chgScene->picture, nullptr);
    EXPECT_TRUE(log.contains("no picture \"chgscene_bk\"")) << log.text();
    EXPECT_TRUE(log.contains("no picture \"chgscene006\"")) << log.text();
    LogicInfo::getSingleton().m_gameMode = LogicInfo::kModeHome;
    Json::Value message(Json::objectValue);
    message["cid"] = "initok";
    fort::NetListenerMgr::getSingleton().onProc(message);
    // No time is advanced: a way home has no least time, so the splash closes within the delivery
    // of the message, pictures or not.
    EXPECT_FALSE(world->chgScene);
    EXPECT_TRUE(world->isOpen(FormId::MainUI));
    stage().removeChild(world.get());
}

TEST_F(SplashWithoutPictures, TheLayerOfItsOwnHoldsASplashInASceneOfItsOwn) {
    // Switched on first, so that the check at the end shows the splash inside the layer taking it
    // away, with no GameWorld involved.
    AppTest::setMapInput(true);
    ChgSceneLayer* const layer = ChgSceneLayer::create(ChgScene::kOutbound);
    ASSERT_TRUE(layer);
    stage().addChild(layer);
    ASSERT_TRUE(layer->splash());
    EXPECT_EQ(layer->splash()->parent(), layer);
    EXPECT_EQ(layer->splash()->zOrder(), 1);
    EXPECT_FALSE(AppTest::mapInput());
}

}  // namespace
