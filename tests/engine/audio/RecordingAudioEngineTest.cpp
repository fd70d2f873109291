/*
 * Exercises RecordingAudioEngine, which answers the audio calls of a game and keeps a list of them
 * instead of being heard. Each test gets a fresh file root holding two small sound files and its
 * own engine, makes calls, then reads back the state queries and the call list. Sound lookup runs
 * through engine::readSoundFile and the process-wide FileUtils, so a test that installs a resource
 * provider has to take it out again before it ends. File contents are dummy bytes: what counts is
 * whether a name is found.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SoundFiles.h"
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::AudioCall;
using engine::RecordingAudioEngine;
using Kind = AudioCall::Kind;

// Serves the files it holds, as the resource-pack reader does.
class MapProvider : public engine::ResourceProvider {
public:
    // Keyed by the exact resource name; a test fills it before or after installing the provider,
    // since each read looks the name up anew.
    std::map<std::string, engine::Bytes> files;
    // Ignores the second argument and hands out a copy of the bytes. The explicit optional gives
    // both branches of the conditional one common type; an absent name yields nullopt, which lets
    // the lookup go on elsewhere.
    std::optional<engine::Bytes> readResource(const std::string& name, const std::string&) override {
        const auto found = files.find(name);
        return found == files.end() ? std::nullopt : std::optional<engine::Bytes>(found->second);
    }
};

// Gives each test the two files that the effect and music calls need in order to succeed. The
// members are built before the constructor body runs, so the file root is already in place when
// the files are written, and the engine is destroyed before the root is.
class RecordingAudioEngineTest : public ::testing::Test {
protected:
    RecordingAudioEngineTest() {
        roots.assets().write("tap.mp3", "x");
        roots.assets().write("back.mp3", "x");
    }

    testing_support::ScopedFileRoots roots;
    RecordingAudioEngine audio;
};

// One missing name goes through all four entry points and yields a single log line, so the report
// is remembered across effects and music alike. An id of 0 means that nothing was played, and
// failed requests leave no entry in the call list.
TEST_F(RecordingAudioEngineTest, MissingFilesAreLoggedOnceAndSkipped) {
    testing_support::LogCapture log;
    EXPECT_EQ(audio.playEffect("none.mp3"), 0u);
    audio.preloadEffect("none.mp3");
    audio.playBackgroundMusic("none.mp3", true);
    audio.preloadBackgroundMusic("none.mp3");

    EXPECT_TRUE(audio.calls().empty());
    EXPECT_FALSE(audio.isEffectLoaded("none.mp3"));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_TRUE(log.contains("none.mp3"));
}

TEST_F(RecordingAudioEngineTest, FindsFilesInTheResourceProviderFirst) {
    MapProvider provider;
    provider.files["packed.mp3"] = {1, 2, 3};
    // FileUtils keeps a plain pointer to a local object, so it is cleared straight after the one
    // call that needs it, before the provider goes out of scope.
    engine::FileUtils::instance().setResourceProvider(&provider);
    const unsigned id = audio.playEffect("packed.mp3");
    engine::FileUtils::instance().setResourceProvider(nullptr);

    EXPECT_NE(id, 0u);
    EXPECT_EQ(audio.playedEffects(), std::vector<std::string>{"packed.mp3"});
}

// The game names its sounds as its first platform's files; ours may be
// kept under the same stem in another format.
TEST_F(RecordingAudioEngineTest, FindsASoundUnderItsStemInThisPlatformsFormats) {
    // The provider holds some sounds and the asset root others, so the table covers the search in
    // both places. An exact name beats a sibling format: both.mp3 is found as itself although
    // both.wav exists too. For dir.v2/tap the dot belongs to the directory; taking it for an
    // extension would leave the stem "dir" and miss the file.
    MapProvider provider;
    provider.files["btn.wav"] = {1};
    provider.files["both.mp3"] = {2};
    provider.files["both.wav"] = {3};
    roots.assets().write("music.ogg", "4");
    roots.assets().write("bare.wav", "5");
    roots.assets().write("dir.v2/tap.wav", "6");
    engine::FileUtils::instance().setResourceProvider(&provider);
    const struct Case {
        const char* asked;
        const char* found;  // "" for none
    } cases[] = {
        {"btn.mp3", "btn.wav"},    {"btn.wav", "btn.wav"},   {"both.mp3", "both.mp3"},
        {"music.mp3", "music.ogg"}, {"bare", "bare.wav"},     {"none.mp3", ""},
        {"", ""},                  {"dir.v2/tap", "dir.v2/tap.wav"},
    };
    // A lookup that finds nothing stays silent here; the log line for a missing sound comes from
    // the engine's own calls.
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        const std::optional<engine::SoundFile> file = engine::readSoundFile(c.asked);
        EXPECT_EQ(file ? file->name : std::string(), c.found) << c.asked;
    }
    EXPECT_TRUE(log.lines().empty()) << log.text();
    // The first id handed out is 1, as 0 is kept for failure. EXPECT rather than ASSERT matters
    // here: an early return would leave the provider installed.
    EXPECT_EQ(audio.playEffect("btn.mp3"), 1u) << "the recording engine finds it so too";
    engine::FileUtils::instance().setResourceProvider(nullptr);
}

TEST_F(RecordingAudioEngineTest, EffectsLoadOnFirstPlayAndUnload) {
    // The two plays may be evaluated in either order, which does no harm because only the
    // difference of their ids is checked. A repeated play of a loaded effect still gets an id of
    // its own.
    EXPECT_NE(audio.playEffect("tap.mp3"), audio.playEffect("tap.mp3"));
    EXPECT_TRUE(audio.isEffectLoaded("tap.mp3"));
    audio.unloadEffect("tap.mp3");
    EXPECT_FALSE(audio.isEffectLoaded("tap.mp3"));
    // Unloading frees the effect but does not rewrite history. The extra parentheses keep the
    // macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"tap.mp3", "tap.mp3"}));
}

// Walks the music through its states in order. A resume acts only on music that was playing and
// then paused, so preloading followed by a resume stays silent.
TEST_F(RecordingAudioEngineTest, MusicPlaysPausesResumesAndEnds) {
    audio.preloadBackgroundMusic("back.mp3");
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "preloaded music is not started by a resume";

    audio.playBackgroundMusic("back.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicLooping());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.playEffect("tap.mp3");
    // Ending clears the music name and the loaded effects as well as stopping playback, yet the
    // same object accepts new calls afterwards.
    audio.end();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.backgroundMusic(), "");
    EXPECT_FALSE(audio.isEffectLoaded("tap.mp3"));

    audio.playBackgroundMusic("back.mp3", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "the engine starts afresh after end";
}

TEST_F(RecordingAudioEngineTest, VolumesAreClampedToTheUnitRange) {
    // Values outside 0 to 1 move to the nearer bound: 2.0 is kept as 1.0 and -1.0 as 0.0. Exact
    // comparison works because these floats are all representable without rounding.
    const struct {
        float given;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        audio.setBackgroundMusicVolume(c.given);
        audio.setEffectsVolume(c.given);
        EXPECT_EQ(audio.backgroundMusicVolume(), c.kept) << c.given;
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.given;
    }
    // The last case gave -1.0 and set the effects volume last, so the newest entry shows that the
    // clamped value is recorded, not the one passed in.
    EXPECT_EQ(audio.calls().back(), (AudioCall{Kind::SetEffectsVolume, "", false, 0.0f}));
}

TEST_F(RecordingAudioEngineTest, AGameThatPlaysForHoursKeepsOnlyItsLatestCalls) {
    // Enough plays to force old entries out several times. The size may lie anywhere from
    // kKeptCalls to twice that, which leaves the engine free to drop old calls in batches.
    const std::size_t plays = 5 * RecordingAudioEngine::kKeptCalls;
    for (std::size_t i = 0; i < plays; ++i) {
        audio.playEffect(i % 2 ? "tap.mp3" : "back.mp3");
    }
    audio.setEffectsVolume(0.25f);
    EXPECT_GE(audio.calls().size(), RecordingAudioEngine::kKeptCalls);
    EXPECT_LE(audio.calls().size(), 2 * RecordingAudioEngine::kKeptCalls);
    EXPECT_EQ(audio.calls().back(), (AudioCall{Kind::SetEffectsVolume, "", false, 0.25f}));
    // One volume call follows the plays, so the last play sits second from the end. Its index is 5
    // * kKeptCalls - 1, which is odd, and so picks tap.mp3, only while kKeptCalls is even.
    EXPECT_EQ(audio.calls().end()[-2], (AudioCall{Kind::PlayEffect, "tap.mp3", false, 0.0f})) << "the last play kept";
}

}  // namespace
