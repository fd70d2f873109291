/*
 * Maps each format to its size and name, and holds the process-wide default that ScopedPixelFormat
 * swaps and restores.
 */
#include "engine/textures/PixelFormat.h"

namespace engine {

namespace {

PixelFormat currentDefault = PixelFormat::RGBA8888;

}  // namespace

int bitsPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888: return 32;
        case PixelFormat::RGB888: return 24;
        case PixelFormat::RGB565:
        case PixelFormat::RGBA4444:
        case PixelFormat::RGB5A1: return 16;
        case PixelFormat::A8: return 8;
        // Less than a byte per pixel, so memory sums must multiply by the pixel count before
        // dividing by 8.
        case PixelFormat::PVRTC4: return 4;
    }
    // Reached only by a value that matches no enumerator.
    return 32;
}

const char* pixelFormatName(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888: return "RGBA8888";
        case PixelFormat::RGB888: return "RGB888";
        case PixelFormat::RGB565: return "RGB565";
        case PixelFormat::RGBA4444: return "RGBA4444";
        case PixelFormat::RGB5A1: return "RGB5A1";
        case PixelFormat::A8: return "A8";
        case PixelFormat::PVRTC4: return "PVRTC4";
    }
    return "?";
}

PixelFormat defaultPixelFormat() {
    return currentDefault;
}

// Nested changes must be undone in reverse order, each putting back the value it received, or an
// inner format stays in force.
PixelFormat setDefaultPixelFormat(PixelFormat format) {
    const PixelFormat previous = currentDefault;
    currentDefault = format;
    return previous;
}

}  // namespace engine
