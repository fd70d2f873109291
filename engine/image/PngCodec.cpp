/*
 * Turns PNG bytes into RGBA pictures and back, in memory or through FileUtils. Decoding tries the
 * plain reader first and goes on to libpng's simplified interface when that reader reports another
 * form. The file functions are thin wrappers over the memory ones, and failures come back as
 * nullopt or false. No state is shared between calls: each one that needs libpng holds its own
 * control structure, released on every way out.
 */
#include "engine/image/PngCodec.h"

#include <png.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/image/PlainPngReader.h"

namespace engine {

namespace {

// The simplified libpng interface keeps its error jumps inside the library.
struct PngImage {
    png_image image;
    PngImage() {
        // libpng wants the structure zeroed and its version set before the first call. The zeroed
        // internal pointer also makes the destructor's free harmless when no read was begun.
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
    }
    // Needed for the returns between begin and finish, such as a refused size, where libpng still
    // holds its read state.
    ~PngImage() { png_image_free(&image); }
    // A copy would share libpng's internal pointer and free it twice.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

std::optional<Image> decodePng(const Bytes& file) {
    if (file.empty()) {
        logWarning("png refused: empty file");
        return std::nullopt;
    }
    PlainPng plain = readPlainPng(file);
    // A Refused file ends here too, with an empty image and its reason already logged, so libpng
    // does not try broken data again.
    if (plain.outcome != PlainPng::Outcome::NotPlain) {
        return std::move(plain.image);
    }
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, file.data(), file.size())) {
        logWarning("png refused: %s", png.image.message);
        return std::nullopt;
    }
    // Checked before the pixels are allocated. It is also what lets the result of create be used
    // below without a test.
    if (!Image::isAcceptableSize(png.image.width, png.image.height)) {
        logWarning("png refused: size %ux%u beyond the limits", png.image.width, png.image.height);
        return std::nullopt;
    }
    // Set between begin and finish, so libpng converts the file's own form to four bytes a pixel,
    // matching Image: 100 pixels wide gives a stride of 400.
    png.image.format = PNG_FORMAT_RGBA;
    std::optional<Image> image = Image::create(static_cast<int>(png.image.width), static_cast<int>(png.image.height));
    if (!png_image_finish_read(&png.image, nullptr, image->data().data(), static_cast<png_int_32>(image->stride()),
                               nullptr)) {
        logWarning("png refused: %s", png.image.message);
        return std::nullopt;
    }
    return image;
}

std::optional<PngSize> readPngSize(const Bytes& file) {
    PngImage png;
    if (file.empty() || !png_image_begin_read_from_memory(&png.image, file.data(), file.size())) {
        // The structure's message is still blank when the file is empty, since libpng was not
        // called, so that case brings its own text.
        logWarning("png refused: %s", file.empty() ? "empty file" : png.image.message);
        return std::nullopt;
    }
    if (!Image::isAcceptableSize(png.image.width, png.image.height)) {
        logWarning("png refused: size %ux%u beyond the limits", png.image.width, png.image.height);
        return std::nullopt;
    }
    return PngSize{static_cast<int>(png.image.width), static_cast<int>(png.image.height)};
}

std::optional<Bytes> encodePng(const Image& image) {
    if (image.empty()) {
        logWarning("png not written: empty picture");
        return std::nullopt;
    }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(image.width());
    png.image.height = static_cast<png_uint_32>(image.height());
    png.image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    const auto stride = static_cast<png_int_32>(image.stride());
    // With a null buffer libpng just reports the size needed; the second call writes into a buffer
    // of that size.
    if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, image.data().data(), stride, nullptr)) {
        logWarning("png not written: %s", png.image.message);
        return std::nullopt;
    }
    Bytes out(size);
    if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, image.data().data(), stride, nullptr)) {
        logWarning("png not written: %s", png.image.message);
        return std::nullopt;
    }
    // The second call sets size to the bytes really written.
    out.resize(size);
    return out;
}

std::optional<Image> loadPngFile(const std::string& name) {
    const std::optional<Bytes> file = FileUtils::instance().getFileData(name, "rb");
    if (!file) {
        return std::nullopt;
    }
    std::optional<Image> image = decodePng(*file);
    // decodePng sees bytes alone, so this second log line ties its reason to a name.
    if (!image) {
        logWarning("image not loaded: %s", name.c_str());
    }
    return image;
}

bool savePngFile(const Image& image, const std::string& fullPath) {
    const std::optional<Bytes> file = encodePng(image);
    // When encoding fails writeFile is not called, so an existing file stays as it was.
    return file && FileUtils::instance().writeFile(fullPath, *file);
}

}  // namespace engine
