/*
 * Searches a small fixed table for the word and returns its format; letter case counts, so
 * "RGB565" matches no entry and falls through to the RGBA8888 default.
 */
#include "lumen/image/PixelFormatWord.h"

namespace lumen {

engine::PixelFormat pixelFormatFromWord(const std::string& word) {
    struct Entry {
        const char* word;
        engine::PixelFormat format;
    };
    static const Entry kWords[] = {
        {"rgba4444", engine::PixelFormat::RGBA4444}, {"rgb565", engine::PixelFormat::RGB565},
        {"rgba8888", engine::PixelFormat::RGBA8888}, {"rgb888", engine::PixelFormat::RGB888},
        {"pvrtc4", engine::PixelFormat::PVRTC4},
    };
    for (const Entry& entry : kWords) {
        if (word == entry.word) {
            return entry.format;
        }
    }
    return engine::PixelFormat::RGBA8888;
}

}  // namespace lumen
