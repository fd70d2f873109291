/*
 * Tests the settings dialog against what its switches control: the sound manager, the map scene's
 * shaking and the key-value store. The fixture builds a game world over a small asset pack and an
 * audio recorder; each test opens the dialog through the world, calls a button's handler directly,
 * and compares the option, the visible button and the stored value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTestKit.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/SettingUI.h"
#include "support/ScopedAudio.h"

namespace {

class SettingUITest : public app_test::AppTest {
protected:
    SettingUITest() {
        pastTheTutorial();
        // The music file must be in the pack before the world is made, so that it can be found
        // when music is to play.
        pack.addAsset("back.mp3", "music");
        world = GameWorld::create();
        stage().addChild(world.get());
    }

    SettingUI* open() {
        world->showSettingUI();
        return world->settingUI.get();
    }
    // The store as the next start reads it.
    static int storedAfterRestart(const char* key) {
        engine::KeyValueStore::instance().reload();
        return engine::KeyValueStore::instance().getInteger(key, 99);
    }

    app_test::GamePack pack;
    testing_support::ScopedAudio audio;
    // Declared last, so this reference is released before the recorder and the pack go.
    engine::RefPtr<GameWorld> world;
};

TEST_F(SettingUITest, MusicStoredOffOpensWithItsOffButtonAndSwitchesOnAtOnce) {
    // The HUD is taken down and shown again around the write, since showing it is what brings the
    // stored switch into the sound manager.
    world->hideMainUI();
    engine::KeyValueStore::instance().setInteger("music", -1);
    world->showMainUI();  // the HUD reads the switches
    SettingUI* const dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->musicOnButton->isVisible());
    EXPECT_TRUE(dialog->musicOffButton->isVisible());
    audio.recorder().clearCalls();
    dialog->openMusic(nullptr);
    EXPECT_TRUE(fort::SoundMgr::getSingleton().musicOn);
    EXPECT_EQ(audio.recorder().backgroundMusic(), "back.mp3");
    EXPECT_TRUE(dialog->musicOnButton->isVisible());
    EXPECT_EQ(storedAfterRestart("music"), 0) << "written to the store at once";
}

TEST_F(SettingUITest, EachSwitchFlipsItsOptionAndItsButtons) {
    SettingUI* const dialog = open();
    fort::SoundMgr& sound = fort::SoundMgr::getSingleton();
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();

    dialog->closeMusic(nullptr);
    EXPECT_FALSE(sound.musicOn);
    EXPECT_EQ(audio.recorder().backgroundMusic(), "") << "the audio engine was shut down";
    EXPECT_EQ(storedAfterRestart("music"), -1);

    // Cleared so that the first recorded call below is one made by closeEffect, not one left from
    // switching the music off.
    audio.recorder().clearCalls();
    dialog->closeEffect(nullptr);
    EXPECT_FALSE(sound.effectsOn);
    EXPECT_EQ(audio.recorder().calls().front().kind, engine::AudioCall::Kind::StopEffects)
        << "the effects playing go quiet at once";
    EXPECT_EQ(storedAfterRestart("effect"), -1);
    EXPECT_TRUE(dialog->effectOffButton->isVisible());
    dialog->openEffect(nullptr);
    EXPECT_TRUE(sound.effectsOn);
    EXPECT_EQ(storedAfterRestart("effect"), 0);

    EXPECT_TRUE(scene.shakeEnabled) << "on at every start";
    dialog->closeYXXG(nullptr);
    EXPECT_FALSE(scene.shakeEnabled);
    EXPECT_TRUE(dialog->shakeOffButton->isVisible());
    EXPECT_FALSE(dialog->shakeOnButton->isVisible());
    dialog->openYXXG(nullptr);
    EXPECT_TRUE(scene.shakeEnabled);
}

TEST_F(SettingUITest, ThePlatformOptionStartsOffAndCannotBeSwitchedOnHere) {
    SettingUI* const dialog = open();
    EXPECT_FALSE(fort::LogicInfo::getSingleton().m_accountPanelOpen);
    EXPECT_TRUE(dialog->optionOffButton->isVisible());
    // The button that would switch it on is visible but disabled.
    EXPECT_FALSE(dialog->optionOffButton->isEnabled());
}

TEST_F(SettingUITest, TheCloseButtonClosesTheDialogAndGivesTheMapItsInput) {
    SettingUI* const dialog = open();
    // Input is turned off first, so finding it on afterwards proves that closing the dialog gave
    // it back.
    setMapInput(false);
    dialog->menuCloseCallback(nullptr);
    EXPECT_FALSE(world->settingUI);
    EXPECT_TRUE(mapInput());
}

}  // namespace
