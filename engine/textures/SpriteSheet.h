#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/plist/PlistValue.h"

namespace engine {

// The frame list of a sprite sheet as its property list describes it: under
// "frames", one dictionary per frame name with "frame" (rectangle), "offset",
// "rotated" and "sourceSize"; under "metadata" the "format" (1 or 2) and the
// "textureFileName".
struct SpriteSheet {
    struct Frame {
        std::string name;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size sourceSize;
    };

    std::vector<Frame> frames;
    std::string textureFileName;

    // nullopt (logged) when the list is not a sheet at all; a frame that is
    // malformed or absurdly large is left out with its reason logged.
    static std::optional<SpriteSheet> read(const PlistValue& root, const std::string& name);
};

}  // namespace engine
