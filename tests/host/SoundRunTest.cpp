// The vellum program with sound: a raid in the window, its sound written by
// SDL's "disk" audio driver, heard while the effects are on and silent while
// they are off; and the settings' switches pressed by a play script.
#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "LoopbackArmy.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/KeyValueStoreFormat.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;

// 16-bit stereo samples, as the mixer opens the device.
std::vector<std::int16_t> samplesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two bytes make a sample; an odd byte at the end is dropped by the division.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The low byte comes first: 34 12 becomes 0x1234. Going through unsigned char keeps a low
        // byte of 0x80 or more from being sign-extended over the high one, and the outer cast
        // brings the sign back, FF FF being -1.
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return samples;
}

// How many 50 ms stretches (44100 Hz, two channels) have a sample louder than 1/50 of full.
int loudStretches(const std::vector<std::int16_t>& samples) {
    // 44100 / 20 = 2205 frames, times two channels = 4410 samples.
    constexpr std::size_t kStretch = 44100 / 20 * 2;
    int loud = 0;
    for (std::size_t start = 0; start < samples.size(); start += kStretch) {
        // The last stretch may be shorter, so its end is held to the size of the samples.
        for (std::size_t i = start; i < std::min(samples.size(), start + kStretch); ++i) {
            // Full scale is 32767, and a fiftieth of it is 655. One such sample settles the
            // stretch, and the break keeps it from being counted twice.
            if (samples[i] > 655 || samples[i] < -655) {
                ++loud;
                break;
            }
        }
    }
    return loud;
}

class SoundRunTest : public ::testing::Test {
protected:
    // The checks are EXPECT because gtest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    SoundRunTest() {
        EXPECT_TRUE(server.running());
        EXPECT_TRUE(server.setStarterName("刘备"));
        EXPECT_TRUE(server.control("POST", "army", host_test::housingArmy()));
    }

    // The device's switches as the settings dialog stores them: 0 on, -1 off.
    static void storeSwitches(const testing_support::TempDir& home, int music, int effect) {
        // Written straight into the home folder before the program starts, so the run begins with
        // these switches.
        engine::KeyValueStore::Values values;
        values["music"].integer = music;
        values["effect"].integer = effect;
        home.write(engine::KeyValueStore::kDefaultFileName, engine::encodeKeyValues(values));
    }

    // Answers 99 when the store cannot be decoded or lacks the key. That is neither 0 nor -1, so a
    // missing value cannot pass for a switch position.
    static int storedSwitch(const testing_support::TempDir& home, const std::string& key) {
        const std::string bytes = home.read(engine::KeyValueStore::kDefaultFileName);
        std::string reason;
        const auto values = engine::decodeKeyValues(engine::Bytes(bytes.begin(), bytes.end()), reason);
        return values && values->count(key) ? values->at(key).integer : 99;
    }

    host_test::HostRun play(const testing_support::TempDir& home, const std::string& script,
                            const std::vector<std::string>& more, const std::string& environment) {
        home.write("script.txt", script);
        // The server lives as long as the test, so each run takes a new user id, player-1 and then
        // player-2, and does not go on with the player of the run before.
        std::vector<std::string> arguments = {"--server", server.baseUrl(), "--home", home.path(),
                                              "--script", home.file("script.txt"), "--strict",
                                              "--user-id", "player-" + std::to_string(++m_players)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return host_test::runHost(arguments, environment);
    }

    testing_support::LoopbackServer server;

private:
    int m_players = 0;
};

// The music is off in both runs, so what is heard is the battle's: the
// landings, the strikes and shots, the start of the fight.
TEST_F(SoundRunTest, ARaidInTheWindowIsHeardWhileTheEffectsAreOnAndSilentWhileTheyAreOff) {
    // Four units are landed, then six seconds of game time let them fight so that there is
    // something to hear.
    const std::string raid =
        "raid\n"
        "deploy 10101 26 40\ndeploy 10101 26 42\ndeploy 10201 26 44\ndeploy 10201 26 46\n"
        "wait 6\n";
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        testing_support::TempDir home;
        storeSwitches(home, -1, effects ? 0 : -1);
        const std::string output = home.file("sound.raw");
        // The quotes hold the output path together if it has a space in it. Leak detection is
        // switched off so that AddressSanitizer's leak report cannot change the exit code checked
        // below.
        const host_test::HostRun run =
            play(home, raid, {"--window", "--size", "240x160"},
                 "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + output +
                     "' ASAN_OPTIONS=detect_leaks=0");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(contains(run.output, "0 commands not done")) << run.output;
        EXPECT_FALSE(contains(run.output, "not played")) << run.output;
        const std::vector<std::int16_t> samples = samplesOf(output);
        // 44100 * 2 * 4 = 352800 samples, four seconds of stereo. It has to be an ASSERT: with no
        // samples the silent case would read through the end iterator of an empty vector.
        ASSERT_GT(samples.size(), 44100u * 2 * 4) << "seconds of the device's output";
        if (effects) {
            // Ten stretches of 50 ms add up to half a second with something loud in it.
            EXPECT_GE(loudStretches(samples), 10) << "the battle sounds";
        } else {
            EXPECT_EQ(loudStretches(samples), 0);
            // The count of loud stretches lets samples up to 655 pass, so the extremes are checked
            // as well: silence here means zeros throughout.
            EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 0) << "not a sample";
            EXPECT_EQ(*std::min_element(samples.begin(), samples.end()), 0) << "not a sample";
        }
    }
}

TEST_F(SoundRunTest, AScriptSwitchesTheMusicAndTheEffectsThroughTheSettings) {
    testing_support::TempDir home;
    // The command that fails comes last because --strict stops the script there. The second "music
    // on" finds the music on already and must leave it on, which a plain toggle would not.
    const host_test::HostRun run =
        play(home, "effects off\nmusic off\nmusic on\nmusic on\nmusic loud\n", {}, "");
    EXPECT_EQ(run.exitCode, 1) << "one command could not be done\n" << run.output;
    EXPECT_TRUE(contains(run.output, "music: say on or off")) << run.output;
    EXPECT_TRUE(contains(run.output, "1 command not done")) << run.output;
    EXPECT_EQ(storedSwitch(home, "effect"), -1);
    EXPECT_EQ(storedSwitch(home, "music"), 0) << "off, then on again";
}

}  // namespace
