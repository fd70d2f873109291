#pragma once

#include <optional>
#include <string>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// PNG files in and out of RGBA8888 pictures. Every refusal is logged with its
// reason; files come from packs the server can replace.

// Any PNG colour type and depth; the result is 8-bit RGBA, alpha not premultiplied.
std::optional<Image> decodePng(const Bytes& file);

// The picture's size from the file's header alone, nothing inflated; nullopt
// (logged) when the file is no PNG or its size is beyond the limits.
struct PngSize {
    int width = 0;
    int height = 0;
};
std::optional<PngSize> readPngSize(const Bytes& file);
std::optional<Bytes> encodePng(const Image& image);

// Reads through the file road, so resource packs are asked first.
std::optional<Image> loadPngFile(const std::string& name);
// Writes atomically inside the assets root or the writable folder.
bool savePngFile(const Image& image, const std::string& fullPath);

}  // namespace engine
