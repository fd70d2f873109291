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
// Pulls back a little before it starts (in) or overshoots a little before it
// settles (out): the cubic with the usual overshoot of 1.70158.
float backIn(float t);
float backOut(float t);

}  // namespace ease

}  // namespace engine
