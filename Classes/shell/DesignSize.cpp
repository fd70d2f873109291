/*
 * Fits the art's size to a window by keeping one side fixed and widening the other.
 */
#include "shell/DesignSize.h"

#include <algorithm>

engine::Size designSizeFor(engine::Size framePixels) {
    const float width = std::max(framePixels.width, 1.0f);
    const float height = std::max(framePixels.height, 1.0f);
    // For 1280 x 720, 1.125 <= 1.333, so the height stays 640 and the width becomes 1280 x 640 /
    // 720, about 1138.
    if (height / kDesignHeight <= width / kDesignWidth) {
        return engine::Size(width * kDesignHeight / height, kDesignHeight);
    }
    return engine::Size(kDesignWidth, height * kDesignWidth / width);
}
