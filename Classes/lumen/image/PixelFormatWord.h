#pragma once

#include <string>

#include "engine/textures/PixelFormat.h"

namespace lumen {

// The pixel format of a sheet's texture from its word in "imgmgr.csv",
// compared exactly: "rgba4444", "rgb565", "rgba8888", "rgb888", "pvrtc4";
// any other word, the empty one included, gives RGBA8888.
engine::PixelFormat pixelFormatFromWord(const std::string& word);

}  // namespace lumen
