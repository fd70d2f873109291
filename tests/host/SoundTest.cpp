// Sound through SDL's audio with SDL_mixer, on SDL's "dummy" driver: effects
// and music from the files the build synthesised, refusals logged once, and
// every sound name the game plays found and decoded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SoundFiles.h"
#include "engine/platform/FileUtils.h"
#include "fort/sound/SoundMgr.h"
#include "fort/unit/PersonRules.h"
#include "host/audio/MixerAudioEngine.h"
#include "host/audio/SoundSession.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "support/LogCapture.h"
#include "support/Paths.h"
#include "support/TempDir.h"

namespace {

using host::MixerAudioEngine;

// The build's data pack on the file road, as the client reads it.
class SoundTest : public ::testing::Test {
protected:
    // SDL looks at the variable when the audio is opened, so it is set here, before a test calls
    // device(). The asset folder, the writable folder and the resource provider are shared by the
    // whole process, which is why the destructor has to put them back.
    SoundTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        files.setAssetsRoot(VELLUM_DEFAULT_ASSETS_DIR);
        files.setWritablePath(writable.path());
        LMCrypt::getSingleton().initHead();
        pack::PackResourceProvider::install();
    }
    ~SoundTest() override {
        files.setResourceProvider(nullptr);
        LMCrypt::getSingleton().clear();
        files.setAssetsRoot(previousAssets);
        files.setWritablePath(previousWritable);
        unsetenv("SDL_AUDIODRIVER");
    }

    // Null when the audio cannot be opened. The EXPECT reports the reason but does not end the
    // test, so callers assert on the pointer before they use it.
    std::unique_ptr<MixerAudioEngine> device() {
        std::string error;
        std::unique_ptr<MixerAudioEngine> opened = MixerAudioEngine::open(error);
        EXPECT_TRUE(opened) << error;
        return opened;
    }

    engine::FileUtils& files = engine::FileUtils::instance();
    // Member initialisers run before the constructor's body, so these two hold the folders as they
    // were before it changes them. They read through files, which must stay declared above them.
    const std::string previousAssets = files.assetsRoot();
    const std::string previousWritable = files.writablePath();
    testing_support::TempDir writable;
};

// Every literal sound name in the game's code, the sounds the unit rules
// make for every unit of the unit table, and the sound service's own.
std::set<std::string> soundsTheGamePlays() {
    std::set<std::string> names(fort::SoundMgr::preloadedEffects().begin(), fort::SoundMgr::preloadedEffects().end());
    names.insert({fort::SoundMgr::kHomeMusic, fort::SoundMgr::kFightMusic});
    // The whole literal has to be a plain file name. One with a slash or a format mark such as %d
    // does not match, and names put together in code are missed too, which is why the unit table
    // is gone through below.
    const std::regex literal("\"([A-Za-z0-9_]+\\.(mp3|wav|ogg))\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testing_support::sourceDir() + "/Classes")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path());
        const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first group is the name without its quotes. The iterator points into code, so that
        // string has to outlive the loop.
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            names.insert((*it)[1]);
        }
    }
    std::ifstream units(testing_support::sourceDir() + "/data/tables/player.csv");
    std::string row;
    std::getline(units, row);  // the column names
    while (std::getline(units, row)) {
        // atoi stops at the first character that is no digit, so a row starting "301," gives 301;
        // the id has to stay the first column.
        const int id = std::atoi(row.c_str());
        for (const std::string& name : {fort::attackSound(id), fort::landingSound(id), fort::deathSound(id),
                                        fort::skillSound(id)}) {
            // An empty name means the unit has no sound for that event.
            if (!name.empty()) {
                names.insert(name);
            }
        }
    }
    return names;
}

TEST_F(SoundTest, EverySoundTheGamePlaysHasAFileThatDecodes) {
    const std::set<std::string> names = soundsTheGamePlays();
    // A table that did not open would yield no rows and no error, so the size and a few known
    // names are checked before the loop relies on the set.
    ASSERT_GT(names.size(), 90u);
    for (const char* expected : {"btn.mp3", "win.mp3", "boom.mp3", "player_death_301.mp3", "hero_drop_008.mp3"}) {
        EXPECT_EQ(names.count(expected), 1u) << expected << " is among them";
    }
    std::unique_ptr<MixerAudioEngine> audio = device();
    ASSERT_TRUE(audio);
    // Captured from here on, so what opening the device logs does not count against the sounds.
    testing_support::LogCapture log;
    for (const std::string& name : names) {
        ASSERT_TRUE(engine::readSoundFile(name)) << name << " has no file";
        audio->preloadEffect(name);
        EXPECT_TRUE(audio->isEffectLoaded(name)) << name;
    }
    audio->playBackgroundMusic(fort::SoundMgr::kHomeMusic, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST_F(SoundTest, EffectsAndMusicPlayPauseResumeAndEnd) {
    std::unique_ptr<MixerAudioEngine> audio = device();
    ASSERT_TRUE(audio);
    // Zero is the id of an effect that was not played; a real play gets another number.
    EXPECT_NE(audio->playEffect("btn.mp3"), 0u);
    EXPECT_TRUE(audio->isEffectLoaded("btn.mp3")) << "kept for the next play";
    // Volumes are held to 0 to 1: 2 becomes 1 and, below, -1 becomes 0.
    audio->setEffectsVolume(2);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1);
    audio->setBackgroundMusicVolume(-1);
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0);

    audio->preloadBackgroundMusic("fight_back.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "loaded, not started";
    audio->playBackgroundMusic("back.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Ending stops the music and drops the loaded effects, but the object stays usable: the next
    // playEffect loads its file again.
    audio->end();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isEffectLoaded("btn.mp3"));
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "nothing to resume after the end";
    EXPECT_NE(audio->playEffect("btn.mp3"), 0u) << "and later calls start afresh";
}

TEST_F(SoundTest, AMissingOrUndecodableSoundIsOneLoggedLineAndSilence) {
    testing_support::TempDir assets;
    // Without the provider the sounds are looked up in the temporary folder, which holds a single
    // broken file.
    files.setResourceProvider(nullptr);
    files.setAssetsRoot(assets.path());
    assets.write("broken.wav", "RIFF but not a sound");
    std::unique_ptr<MixerAudioEngine> audio = device();
    ASSERT_TRUE(audio);
    testing_support::LogCapture log;
    // Two rounds of three failing sounds make six failures but three logged lines: each name is
    // reported once. The request for broken.mp3 is answered by broken.wav, and its line names
    // both.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(audio->playEffect("broken.mp3"), 0u);
        EXPECT_EQ(audio->playEffect("gone.mp3"), 0u);
        audio->playBackgroundMusic("broken.wav", true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
    ASSERT_EQ(log.lines().size(), 3u) << log.text();
    EXPECT_TRUE(log.contains("sound broken.mp3 not played: broken.wav cannot be decoded")) << log.text();
    EXPECT_TRUE(log.contains("sound gone.mp3 not played: sound file missing")) << log.text();
    EXPECT_TRUE(log.contains("sound broken.wav not played")) << log.text();
}

TEST_F(SoundTest, WithoutADeviceTheSessionSaysSoOnceAndTheGameGoesOnRecording) {
    // SDL has no driver of this name, so opening the device fails.
    setenv("SDL_AUDIODRIVER", "nonesuch", 1);
    testing_support::LogCapture log;
    {
        const host::SoundSession session(true);
        EXPECT_FALSE(session.isPlaying());
        // The cast gives null if the engine in use is of another kind, so this checks which engine
        // the session left in place.
        EXPECT_NE(dynamic_cast<engine::RecordingAudioEngine*>(&engine::AudioEngine::instance()), nullptr);
        EXPECT_NE(engine::AudioEngine::instance().playEffect("btn.mp3"), 0u) << "recorded, the file being there";
    }
    // The effect played after the failed start adds no line of its own.
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_TRUE(log.contains("no sound device")) << log.text();

    // The session is in a block of its own because its destructor is what puts the recording
    // engine back; the check after the block depends on it having run.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        const host::SoundSession session(true);
        EXPECT_TRUE(session.isPlaying());
        EXPECT_NE(dynamic_cast<MixerAudioEngine*>(&engine::AudioEngine::instance()), nullptr);
    }
    EXPECT_NE(dynamic_cast<engine::RecordingAudioEngine*>(&engine::AudioEngine::instance()), nullptr)
        << "a recording engine again afterwards";
}

}  // namespace
