#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/soundsmith/SoundRecipe.h"

namespace soundsmith {

constexpr int kSampleRate = 22050;

// The sound of the recipe's index-th name: mono samples from -1 to 1 at
// kSampleRate, its loudest sample at the recipe's level. The same recipe and
// index always give the same samples.
std::vector<float> renderSound(const Recipe& recipe, std::size_t index);

// A WAV file of 16-bit mono PCM.
std::vector<std::uint8_t> wavFile(const std::vector<float>& samples, int sampleRate);

}  // namespace soundsmith
