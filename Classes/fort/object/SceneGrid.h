#pragma once

#include "engine/base/Geometry.h"

namespace fort {

// The isometric transform of the 84 x 84 logic grid into scene pixels. Both
// give 0 when x or y lies outside 0 to 83.
float countSceneX(float x, float y);
float countSceneY(float x, float y);
engine::Vec2 countScenePt(float x, float y);

// The logic grid's side in cells.
constexpr int kLogicGridSize = 84;
// One logic cell of a footprint is this many scene pixels wide and high.
constexpr int kCellSceneWidth = 56;
constexpr int kCellSceneHeight = 42;

}  // namespace fort
