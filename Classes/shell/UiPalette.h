/*
 * Gives the colours used by the screens one shared name each, as compile-time red, green and blue
 * values from 0 to 255.
 */
#pragma once

#include "engine/base/Color.h"

// The colours the screens name.
namespace ui_palette {
constexpr engine::Color3B kGreen{0, 255, 60};
constexpr engine::Color3B kBlue{3, 197, 253};
constexpr engine::Color3B kPurple{249, 31, 255};
constexpr engine::Color3B kOrange{255, 168, 3};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kYellow{255, 255, 0};
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
}  // namespace ui_palette
