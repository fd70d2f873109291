/*
 * Runs SoundMgr against a recorder, a hand-driven clock and temporary asset files, then compares
 * the recorded audio calls with the expected list. Most tests share a fixture that builds these
 * afresh each time, so switches and play times never leak from one test to the next. The last test
 * instead looks at the process-wide instance.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/sound/SoundMgr.h"
#include "support/ScopedAudio.h"
#include "support/TempDir.h"

namespace {

using engine::AudioCall;
using fort::SoundMgr;
using Kind = AudioCall::Kind;

class SoundMgrTest : public ::testing::Test {
protected:
    // Members are built in declaration order: clock has to stay above scopedClock, which takes it
    // here, and sounds comes last so that the files, audio and clock are in place before it and
    // outlive it.
    SoundMgrTest() : scopedClock(clock) {
        for (const char* name : {"btn.mp3", "att_001.mp3", "back.mp3", "fight_back.mp3"}) {
            roots.assets().write(name, "x");
        }
    }

    std::vector<AudioCall> calls() const { return audio.recorder().calls(); }
    std::vector<std::string> played() const { return audio.recorder().playedEffects(); }

    testing_support::ScopedFileRoots roots;
    testing_support::ScopedAudio audio;
    engine::ManualClock clock;
    engine::ScopedClock scopedClock;
    SoundMgr sounds;
};

// The limit is kept per file and counts from the last start that played. Refused requests do not
// move it: btn.mp3 is refused at 150 and 199 but plays at 200, which is 200 ms after 0. The
// refusal at -1000 leaves the recorded 200 alone too, so 399 is 199 ms later and refused, while
// 400 plays.
TEST_F(SoundMgrTest, EffectThrottleFollowsTheWallClock) {
    // Each step moves the wall clock (ms, relative to the start) and plays one file.
    const struct {
        std::int64_t at;
        const char* file;
        bool plays;
    } steps[] = {
        {0, "btn.mp3", true},
        {0, "att_001.mp3", true},    // another file in the same frame
        {150, "btn.mp3", false},     // 150 ms after the first
        {199, "btn.mp3", false},
        {200, "btn.mp3", true},      // 200 ms after the first
        {-1000, "btn.mp3", false},   // the clock went back
        {399, "btn.mp3", false},     // still within 200 ms of the recorded start at 200
        {400, "btn.mp3", true},
    };
    const std::int64_t start = engine::wallMillis();
    for (const auto& step : steps) {
        // Going back to zero first makes each step an absolute time, which also lets a step lie
        // before the previous one. The start is read ahead of the loop because this line wipes it.
        clock.setWallSeconds(0);
        clock.advanceMillis(start + step.at);
        const std::size_t before = played().size();
        sounds.playEffect(step.file);
        EXPECT_EQ(played().size() > before, step.plays) << step.file << " at " << step.at;
    }
}

TEST_F(SoundMgrTest, EffectsOffPlayNothingAndRecordNoStart) {
    sounds.effectsOn = false;
    sounds.playEffect("btn.mp3");
    // 50 ms is well inside the 200 ms limit, so the second request can play only if the muted one
    // left no start behind.
    clock.advanceMillis(50);
    sounds.effectsOn = true;
    sounds.playEffect("btn.mp3");
    EXPECT_EQ(played(), std::vector<std::string>{"btn.mp3"});
}

// A request made while music is off is dropped, not held back: switching music on again makes no
// call, and only a new request plays.
TEST_F(SoundMgrTest, MusicOffIgnoresRequestsForGood) {
    sounds.musicOn = false;
    sounds.playBackgroundMusic("back.mp3");
    sounds.musicOn = true;
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(audio.recorder().isBackgroundMusicPlaying());

    sounds.playBackgroundMusic("fight_back.mp3");
    EXPECT_EQ(calls(), (std::vector<AudioCall>{{Kind::PlayMusic, "fight_back.mp3", true, 0}}));
}

// The order matters in this list: each scene preloads its own track before the other one is
// unloaded, and no PlayMusic appears.
TEST_F(SoundMgrTest, SceneChangesLoadMusicWithoutStartingIt) {
    sounds.playFight();
    sounds.playHome();
    sounds.closeMusic();
    EXPECT_EQ(calls(), (std::vector<AudioCall>{
                           {Kind::PreloadMusic, "fight_back.mp3", false, 0},
                           {Kind::UnloadEffect, "back.mp3", false, 0},
                           {Kind::PreloadMusic, "back.mp3", false, 0},
                           {Kind::UnloadEffect, "fight_back.mp3", false, 0},
                           {Kind::End, "", false, 0},
                       }));
    EXPECT_FALSE(audio.recorder().isBackgroundMusicPlaying());
}

TEST_F(SoundMgrTest, InitPreloadsTheEffectListThenTheHomeMusic) {
    for (const std::string& name : SoundMgr::preloadedEffects()) {
        roots.assets().write(name, "x");
    }
    sounds.init();

    const std::vector<std::string>& effects = SoundMgr::preloadedEffects();
    ASSERT_EQ(effects.size(), 71u);
    EXPECT_EQ(effects.front(), "select_barrack.mp3");
    EXPECT_EQ(effects.back(), "getaward.mp3");
    const std::vector<AudioCall> made = calls();
    // This has to stop the test on failure, since the loop below indexes the list by effect. Of
    // the two calls after the effects, the first is compared and the second is covered by the
    // count alone.
    ASSERT_EQ(made.size(), effects.size() + 2);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(made[i], (AudioCall{Kind::PreloadEffect, effects[i], false, 0}));
    }
    EXPECT_EQ(made[effects.size()], (AudioCall{Kind::PreloadMusic, "back.mp3", false, 0}));
}

// A missing key or 0 means on, and the other values tried, -1 and 5, mean off. The case without
// keys runs first, before any value has been written to the store. One SoundMgr serves all cases,
// so a switch turned off by one case must be turned on again by the next read.
TEST_F(SoundMgrTest, SwitchesReadFromTheStore) {
    const struct {
        std::optional<int> music;
        std::optional<int> effect;
        bool musicOn;
        bool effectsOn;
    } cases[] = {
        {std::nullopt, std::nullopt, true, true},
        {0, 0, true, true},
        {-1, 0, false, true},
        {0, 5, true, false},
    };
    for (const auto& c : cases) {
        engine::KeyValueStore store("switches.dat");
        if (c.music) store.setInteger(SoundMgr::kMusicKey, *c.music);
        if (c.effect) store.setInteger(SoundMgr::kEffectKey, *c.effect);
        sounds.readSwitches(store);
        EXPECT_EQ(sounds.musicOn, c.musicOn);
        EXPECT_EQ(sounds.effectsOn, c.effectsOn);
    }
    EXPECT_EQ(SoundMgr::storedSwitch(false), -1);
    EXPECT_EQ(SoundMgr::storedSwitch(true), 0);
}

TEST(SoundMgrSingleton, StartsWithBothSwitchesOn) {
    EXPECT_TRUE(SoundMgr::getSingleton().musicOn);
    EXPECT_TRUE(SoundMgr::getSingleton().effectsOn);
    EXPECT_EQ(&SoundMgr::getSingleton(), &SoundMgr::getSingleton());
}

}  // namespace
