/*
 * Takes pictures through encoding and decoding in memory, then through files. The round trip has
 * to bring back the same pixels, and encoding those again has to give the same bytes. Malformed
 * input must yield no picture and leave a reason in the log. The file functions are tried inside
 * the test's own asset and writable folders and outside them.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/image/PngCodec.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Bytes;
using engine::Color4B;
using engine::Image;

void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// A PNG signature and a well-formed header chunk claiming the given size.
Bytes pngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes chunk = {'I', 'H', 'D', 'R'};
    appendBigEndian(chunk, width);
    appendBigEndian(chunk, height);
    // An 8-bit RGBA picture, not interlaced. With the two sizes before them these five bytes make
    // up the 13 that are declared as the length below.
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    appendBigEndian(png, 13);
    png.insert(png.end(), chunk.begin(), chunk.end());
    // The checksum is correct, so a file with an absurd size has to be refused for the size and
    // not for damage.
    appendBigEndian(png, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
    return png;
}

TEST(PngCodec, RoundTripKeepsEveryPixelIncludingAlpha) {
    Image image = testing_support::gradientImage(7, 5);
    // Colour under an alpha of 0 can't be seen, but it must still come back unchanged.
    image.setPixel(0, 0, Color4B(1, 2, 3, 0));
    image.setPixel(6, 4, Color4B(200, 100, 50, 128));
    const std::optional<Bytes> file = engine::encodePng(image);
    ASSERT_TRUE(file);
    const std::optional<Image> back = engine::decodePng(*file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 7);
    EXPECT_EQ(back->height(), 5);
    EXPECT_EQ(back->data(), image.data());
    EXPECT_EQ(engine::encodePng(*back), file) << "encoding is deterministic";
}

TEST(PngCodec, RefusesMalformedFilesWithAReason) {
    const Bytes good = testing_support::pngBytes(testing_support::gradientImage(16, 16));
    const struct Case {
        const char* what;
        // The cases range from no bytes at all to a sound header with no image data after it.
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"not a png", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"cut in half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"header only", pngHeaderClaiming(16, 16)},
        {"absurd size", pngHeaderClaiming(100000, 100000)},
        {"zero width", pngHeaderClaiming(0, 16)},
    };
    for (const Case& c : cases) {
        // Captured anew for each case, so every file has to produce its own message.
        testing_support::LogCapture log;
        EXPECT_FALSE(engine::decodePng(c.file)) << c.what;
        EXPECT_TRUE(log.contains("png refused")) << c.what << "\n" << log.text();
    }
}

TEST(PngCodec, FilesGoThroughTheFileRoad) {
    // Sets up the folders that the file functions work with for the length of this test.
    testing_support::ScopedFileRoots roots;
    const Image image = testing_support::gradientImage(3, 2);
    const std::string target = roots.writable().file("shot.png");
    ASSERT_TRUE(engine::savePngFile(image, target));
    const std::optional<Image> back = engine::loadPngFile(target);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->data(), image.data());

    testing_support::TempDir elsewhere;
    testing_support::LogCapture log;
    // This folder isn't the writable one, so the save must fail although the picture is fine.
    EXPECT_FALSE(engine::savePngFile(image, elsewhere.file("shot.png")));
    EXPECT_FALSE(engine::loadPngFile("missing.png"));
    roots.assets().write("broken.png", "not a png");
    // Given by its bare name, the file is found in the assets folder and then fails to decode; the
    // log has to name it.
    EXPECT_FALSE(engine::loadPngFile("broken.png"));
    EXPECT_TRUE(log.contains("image not loaded: broken.png")) << log.text();
}

}  // namespace
