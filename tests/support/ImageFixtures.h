#pragma once

#include <string>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"

namespace testing_support {

// A picture whose every pixel differs from its neighbours, so a test can tell
// which texel landed where: red = 10 + 20 x, green = 10 + 20 y, blue = 50, opaque.
engine::Image gradientImage(int width, int height);

engine::Bytes pngBytes(const engine::Image& image);

// Writes the picture as a PNG file under the assets root.
void writePngAsset(const std::string& name, const engine::Image& image);

}  // namespace testing_support
