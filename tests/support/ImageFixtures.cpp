/*
 * Makes gradient pictures, encodes pictures as PNG and writes them where FileUtils resolves a
 * name, so tests can load known texels as assets.
 */
#include "ImageFixtures.h"

#include <filesystem>
#include <fstream>

#include "engine/image/PngCodec.h"

namespace testing_support {

engine::Image gradientImage(int width, int height) {
    engine::Image image = *engine::Image::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts wrap at 256: column 12 gives 250, column 13 gives 14, and the values
            // repeat after 64 columns.
            image.setPixel(x, y, engine::Color4B(static_cast<std::uint8_t>(10 + 20 * x),
                                                 static_cast<std::uint8_t>(10 + 20 * y), 50, 255));
        }
    }
    return image;
}

engine::Bytes pngBytes(const engine::Image& image) {
    // A failed encode becomes empty bytes, not an error.
    return engine::encodePng(image).value_or(engine::Bytes{});
}

void writePngAsset(const std::string& name, const engine::Image& image) {
    const engine::Bytes bytes = pngBytes(image);
    const std::string path = engine::FileUtils::instance().fullPathForFilename(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
