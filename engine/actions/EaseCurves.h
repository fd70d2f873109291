#pragma once

namespace engine {

// Time curves of the eases: progress in [0, 1] to eased progress, exactly 0
// at 0 and 1 at 1.
namespace ease {

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// t to the power rate.
float powerIn(float t, float rate);
// The mirror of powerIn: 1 - (1 - t) to the power rate.
float powerOut(float t, float rate);

}  // namespace ease

}  // namespace engine
