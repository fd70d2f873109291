/*
 * Follows a sound from recipe text to file bytes: names and notes are expanded, the text is parsed
 * into recipes, a recipe is rendered to float samples, and samples are written as WAV. Parsing
 * refuses the whole text at a faulty line and names that line. Rendering takes a recipe and the
 * index of one of its names, so one recipe can give a family of related sounds. Expected lengths
 * and peaks are worked out from the recipe text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/soundsmith/SoundRecipe.h"
#include "tools/soundsmith/SoundSynth.h"

namespace {

using soundsmith::Recipe;

// A refused text is recorded as a failure and gives an empty list, so callers assert the size
// before they index it.
std::vector<Recipe> parsed(const std::string& text) {
    std::string error;
    const auto recipes = soundsmith::parseRecipes(text, error);
    EXPECT_TRUE(recipes) << error;
    return recipes ? *recipes : std::vector<Recipe>();
}

// The absolute value lets a negative swing count as much as a positive one; no samples give 0.
float peak(const std::vector<float>& samples) {
    float loudest = 0;
    for (const float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    return loudest;
}

TEST(SoundSmith, NamesExpandTheirRangesAndNotesTheirPitch) {
    // The zeros in front of the first number set the width: 008 counts on in three digits, while 9
    // simply grows to 10.
    EXPECT_EQ(soundsmith::expandNames("att_{008..011}"),
              (std::vector<std::string>{"att_008", "att_009", "att_010", "att_011"}));
    EXPECT_EQ(soundsmith::expandNames("player_death_{9..10}"),
              (std::vector<std::string>{"player_death_9", "player_death_10"}));
    EXPECT_EQ(soundsmith::expandNames("btn"), std::vector<std::string>{"btn"});
    for (const char* bad : {"a{3..1}", "a{1..}", "../up", "a.b", "", "a{1..2"}) {
        EXPECT_FALSE(soundsmith::expandNames(bad)) << bad;
    }
    EXPECT_FLOAT_EQ(*soundsmith::noteHz("A4"), 440);
    // C#5 lies four semitones above A4, 440 * 2^(4/12) = 554.37, and Bb3 eleven below it, 440 *
    // 2^(-11/12) = 233.08.
    EXPECT_NEAR(*soundsmith::noteHz("C#5"), 554.37f, 0.01f);
    EXPECT_NEAR(*soundsmith::noteHz("Bb3"), 233.08f, 0.01f);
    EXPECT_FALSE(soundsmith::noteHz("H4"));
    EXPECT_FALSE(soundsmith::noteHz("A"));
}

TEST(SoundSmith, RefusesWhatItDoesNotKnowWithTheLine) {
    const struct Case {
        std::string line;
        std::string fault;
    } cases[] = {
        {"btn tone hz=100", "no \" = \""},
        {"btn = hum hz=100", "unknown layer hum"},
        {"btn = tone pitch=100", "unknown key pitch"},
        {"btn = tone hz=-5", "bad value for hz"},
        {"btn = tone wave=organ", "bad value for wave"},
        {"btn = tone hz", "not key=value"},
        {"btn = notes tempo=90", "a sequence without seq"},
        {"btn = notes seq=\"A4 B4", "an unclosed quote"},
        {"btn level=3 = tone", "bad option level=3"},
        {"level=0.3 = tone", "no name"},
        {"btn = tone |", "an empty layer"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The comment and the blank line put the faulty line third, so skipped lines must still be
        // counted.
        EXPECT_FALSE(soundsmith::parseRecipes("# a comment\n\n" + c.line + "\n", error)) << c.line;
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.line << " gave: " << error;
    }
}

TEST(SoundSmith, ASoundLastsItsLayersPeaksAtItsLevelAndComesOutAlikeEachTime) {
    const std::vector<Recipe> recipes = parsed(
        "hit{1..2} level=0.4 vary=0.5 = tone wave=square hz=200 len=0.1 | noise lowpass=800 at=0.05 len=0.1 decay=0.02\n"
        "ring = pluck hz=330 len=0.3\n");
    ASSERT_EQ(recipes.size(), 2u);
    ASSERT_EQ(recipes[0].names, (std::vector<std::string>{"hit1", "hit2"}));
    const std::vector<float> first = soundsmith::renderSound(recipes[0], 0);
    // The tone runs from 0 to 0.1 s and the noise from 0.05 to 0.15 s, so the sound lasts 0.15 s.
    EXPECT_NEAR(static_cast<double>(first.size()), 0.15 * soundsmith::kSampleRate, 1.0) << "to the last layer's end";
    EXPECT_NEAR(peak(first), 0.4f, 1e-6);
    // Equal floats, noise layer included, mean that no state may carry over from one rendering to
    // the next.
    EXPECT_EQ(first, soundsmith::renderSound(recipes[0], 0));
    EXPECT_NE(first, soundsmith::renderSound(recipes[0], 1)) << "the second of the family is pitched apart";
    EXPECT_LT(std::fabs(first.back()), 0.01f) << "every layer fades out at its end";
    const std::vector<float> ring = soundsmith::renderSound(recipes[1], 0);
    EXPECT_NEAR(peak(ring), 0.5f, 1e-6) << "the default level";
}

TEST(SoundSmith, ALoopIsAsLongAsItsSequenceWithItsTailWrappedToTheStart) {
    const std::vector<Recipe> recipes =
        parsed("tune level=0.3 loop = notes wave=pluck tempo=120 len=2 seq=\"A4 . C5:2\" | beats tempo=120 seq=\"k . . .\"\n");
    ASSERT_EQ(recipes.size(), 1u);
    const std::vector<float> samples = soundsmith::renderSound(recipes[0], 0);
    // At tempo 120 a beat lasts half a second. The notes take 1 + 1 + 2 beats and the drum line
    // four, so both layers give 2 s.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(2 * soundsmith::kSampleRate)) << "four beats at 120";
    // The last note rings past the end: its tail sounds over the rest at the loop's start.
    const auto quarter = samples.begin() + soundsmith::kSampleRate / 4;
    const std::vector<float> start(quarter, quarter + 400);
    EXPECT_GT(peak(start), 0.001f);
}

TEST(SoundSmith, WritesSixteenBitMonoWav) {
    const std::vector<std::uint8_t> wav = soundsmith::wavFile({0.0f, 1.0f, -1.0f, 2.0f}, 22050);
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 1) << "one channel";
    // The low byte comes first, and 22050 fits in 16 bits, so two bytes of the rate are enough.
    EXPECT_EQ(wav[24] | wav[25] << 8, 22050);
    EXPECT_EQ(wav[34], 16) << "bits";
    EXPECT_EQ(wav[40], 8) << "data bytes";
    // The cast makes the sign: the bytes of -32767 read as 32769 before it.
    const auto sample = [&wav](int i) { return static_cast<std::int16_t>(wav[44 + 2 * i] | wav[45 + 2 * i] << 8); };
    EXPECT_EQ(sample(1), 32767);
    // Both directions scale by 32767, so -1 does not reach -32768.
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767) << "clamped";
}

}  // namespace
