#pragma once

#include "engine/image/Image.h"
#include "tools/sheetpainter/SheetLayout.h"

namespace sheetpainter {

// The part of a frame's picture that is not clear (a clear picture keeps
// one clear pixel), with the frame marked as trimmed to it.
engine::Image trimFrame(const engine::Image& picture, SheetFrame& frame);

}  // namespace sheetpainter
