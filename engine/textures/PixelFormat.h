#pragma once

namespace engine {

// The storage a texture would have on a device. Pixels here are always kept
// as RGBA8888; the format is a tag for memory reports and for code that sets
// and restores the default.
enum class PixelFormat {
    RGBA8888,
    RGB888,
    RGB565,
    RGBA4444,
    RGB5A1,
    A8,
    PVRTC4,
};

int bitsPerPixel(PixelFormat format);
const char* pixelFormatName(PixelFormat format);

// The format new textures are created with when the caller names none.
PixelFormat defaultPixelFormat();
// Returns the previous default.
PixelFormat setDefaultPixelFormat(PixelFormat format);

}  // namespace engine
