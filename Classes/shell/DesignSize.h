#pragma once

#include "engine/base/Geometry.h"

// The design size for a window of the given pixels: the art is laid out for
// 960 x 640, and the longer side of the window's aspect gets the extra room.
// When H / 640 <= W / 960 the design size is (W x 640 / H, 640), otherwise
// (960, H x 960 / W). A side below one pixel counts as one, so a minimised or
// degenerate window never divides by zero.
engine::Size designSizeFor(engine::Size framePixels);

// The art's own size, which the rule keeps one side of.
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;
