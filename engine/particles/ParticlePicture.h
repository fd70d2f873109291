#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

// What a particle shows: the sprite frame of that name when a loaded sheet
// has it, else the image file of that name, else (empty name, or a picture
// that cannot be found, which is logged) the engine's soft round dot.
// Never null.
RefPtr<SpriteFrame> particlePicture(const std::string& name);

}  // namespace engine
