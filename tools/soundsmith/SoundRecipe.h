#pragma once

#include <optional>
#include <string>
#include <vector>

namespace soundsmith {

// One part of a sound: a voice sounding from `at` for `length` seconds, or a
// sequence of notes or drum strokes.
struct Layer {
    enum class Kind { Tone, Noise, Pluck, Notes, Beats };
    enum class Wave { Sine, Triangle, Square, Saw };

    Kind kind = Kind::Tone;
    // Tones: the wave; notes: the voice (a wave, or a plucked string).
    Wave wave = Wave::Sine;
    bool plucked = false;
    // Tones and plucks: the pitch, gliding to `toHz` over the length.
    float hz = 440;
    float toHz = 0;  // 0: no glide
    float at = 0;
    float length = 0.1f;
    float attack = 0.002f;
    // Time constant of the fall after the attack; 0: none.
    float decay = 0;
    float gain = 1;
    // Filters, 0 when off; the low-pass glides to `lowpassTo` when that is set.
    float lowpass = 0;
    float lowpassTo = 0;
    float highpass = 0;
    // Notes and beats: the beat, and the steps ("E4", "G4:2", ".", "k").
    float tempo = 120;
    // Beats: strokes per beat.
    int division = 2;
    std::vector<std::string> steps;
};

// One line of a recipe file: the sounds of its names, made alike from its layers.
struct Recipe {
    int line = 0;
    // File names without their extension, ranges expanded, in order.
    std::vector<std::string> names;
    std::vector<Layer> layers;
    // The loudest sample of the result.
    float level = 0.5f;
    // The k-th name of the line is pitched (1 + vary x k) times higher.
    float vary = 0;
    // A loop: the length is the sequences' own, and what rings past its end
    // sounds again from its start.
    bool loop = false;
};

// A recipe file: one line a sound, "NAMES [OPTIONS] = LAYER | LAYER ...";
// lines starting with "#" are comments.
// NAMES may hold a range "{001..010}" (the first bound's width is kept).
// nullopt, with the line and the fault in `error`, for anything unknown or
// out of range.
std::optional<std::vector<Recipe>> parseRecipes(const std::string& text, std::string& error);

// Expands "att_{001..010}" to att_001 ... att_010; nullopt when malformed.
std::optional<std::vector<std::string>> expandNames(const std::string& pattern);

// The frequency of a note name ("A4" is 440, "C#5", "Bb3"); nullopt when it is none.
std::optional<float> noteHz(const std::string& name);

}  // namespace soundsmith
