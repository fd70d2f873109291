#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class RenderTarget;

// What stands where a picture is missing: a translucent box with a frame one
// pixel wide and the missing picture's name, so layouts can be judged without
// art. The name is drawn with the system font (cached per name).
void drawPlaceholder(RenderTarget& target, const AffineTransform& toTarget, const Rect& local, const std::string& name,
                     std::uint8_t opacity);

}  // namespace engine
