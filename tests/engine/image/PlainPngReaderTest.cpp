/*
 * Builds PNG files by hand, so that each row filter, chunk layout and fault can be chosen, and
 * feeds them to the plain reader. A picture is filtered, deflated and wrapped in chunks; the
 * result must decode to the same bytes, and libpng reads the same file as a check on the builder
 * itself. Files of another form must be reported as not plain, which leaves them to the general
 * decoder, while broken image data must be refused and logged.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "engine/image/PlainPngReader.h"
#include "engine/image/PngCodec.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"

namespace {

using engine::Bytes;
using engine::Image;
using engine::PlainPng;

// PNG stores its numbers with the highest byte first: 300 becomes 0, 0, 1, 44.
void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length written counts the body alone, while the checksum covers the type and the body; that
// is why those two are joined first. The type has to be four characters long.
void appendChunk(Bytes& png, const char* type, const Bytes& body) {
    Bytes chunk(type, type + 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    appendBigEndian(png, static_cast<std::uint32_t>(body.size()));
    png.insert(png.end(), chunk.begin(), chunk.end());
    appendBigEndian(png, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
}

Bytes deflated(const Bytes& raw) {
    // An upper bound for the packed size; compress() then stores the real size in the same
    // variable, and the buffer is cut to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

// An 8-bit RGBA file (or of another colour type) of the given size over image
// data already filtered; with `between` (a chunk type) the data is in two
// chunks with that one between them.
Bytes plainFile(std::uint32_t width, std::uint32_t height, const Bytes& filtered, const char* between = nullptr,
                std::uint8_t colourType = 6) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    // Bit depth 8 and the colour type, then zeros for the compression method, the filter method
    // and no interlacing.
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    const Bytes data = deflated(filtered);
    // Without a chunk between, "half" is the whole length and a single IDAT holds everything.
    // Otherwise the cut falls inside one zlib stream, which a reader has to join again.
    const std::size_t half = between ? data.size() / 2 : data.size();
    appendChunk(png, "IDAT", Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(half)));
    if (between) {
        appendChunk(png, between, {});
        appendChunk(png, "IDAT", Bytes(data.begin() + static_cast<std::ptrdiff_t>(half), data.end()));
    }
    appendChunk(png, "IEND", {});
    return png;
}

// The rows of a picture filtered the PNG way, each row by `filter(y)`.
Bytes filteredRows(const Image& image, int (*filter)(int row)) {
    const std::size_t n = image.stride();
    Bytes out;
    const std::vector<std::uint8_t> zeros(n, 0);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = image.data().data() + y * n;
        // The first row has nothing above it, and PNG counts that as a row of zeros.
        const std::uint8_t* up = y > 0 ? row - n : zeros.data();
        const int f = filter(y);
        out.push_back(static_cast<std::uint8_t>(f));
        for (std::size_t i = 0; i < n; ++i) {
            // The neighbours are taken four bytes back, one RGBA pixel, so each channel is
            // predicted from its own kind. They come from the unfiltered picture, since that is
            // what a decoder has at hand when it undoes the filter.
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = up[i];
            const int c = i >= 4 ? up[i - 4] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // The order is None, Sub, Up, Average, Paeth, so filter() must return 0 to 4. Paeth
            // takes the neighbour nearest to a + b - c, and ties go to a, then b. With a = 10, b =
            // 20, c = 15 the estimate is 15 and c wins.
            const int predictor[5] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
            // The difference wraps at 256: 3 with a prediction of 250 is stored as 9, and a
            // decoder's 250 + 9 wraps back to 3.
            out.push_back(static_cast<std::uint8_t>(row[i] - predictor[f]));
        }
    }
    return out;
}

// What the general decoder makes of the file.
std::optional<Image> decodedByLibpng(const Bytes& file) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    // libpng wants the structure zeroed and the version set before reading begins.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) {
        return std::nullopt;
    }
    // Set between the two read calls: the first fills in the file's own format, and the second
    // converts to the one asked for here.
    png.format = PNG_FORMAT_RGBA;
    auto image = Image::create(static_cast<int>(png.width), static_cast<int>(png.height));
    // A row stride of 0 tells libpng that the rows are packed with no gaps.
    const bool read = png_image_finish_read(&png, nullptr, image->data().data(), 0, nullptr);
    png_image_free(&png);
    return read ? image : std::nullopt;
}

Image pictureWithAlpha() {
    Image image = testing_support::gradientImage(9, 6);
    // A fully transparent pixel with colour in it: the colour is lost if a decoder multiplies by
    // alpha.
    image.setPixel(2, 3, engine::Color4B(250, 3, 128, 0));
    image.setPixel(8, 5, engine::Color4B(7, 255, 1, 130));
    return image;
}

// Every byte value, next to every other: the predictors' ties and wraps all come up.
Image noise(int width, int height) {
    Image image = *Image::create(width, height);
    // A fixed start gives the same picture on every run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : image.data()) {
        state = state * 1103515245u + 12345u;
        // Taken from the higher bits, because the low bits of such a generator repeat after a
        // short run.
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return image;
}

TEST(PlainPngReader, EveryFilterDecodesAsTheGeneralDecoderDoes) {
    // Five filters used for a whole picture, then a mix that changes by row: 1, 4, 2, 0, 3 and
    // over again. The failure message gives the filter of row 1, so it says 4 for both the fifth
    // entry and the mix.
    int (*const filters[])(int) = {
        [](int) { return 0; }, [](int) { return 1; }, [](int) { return 2; },
        [](int) { return 3; }, [](int) { return 4; }, [](int y) { return (y * 3 + 1) % 5; },
    };
    // Rows of 9 pixels, and of 37 (past the 16 bytes the Up filter takes at once).
    for (const Image& image : {pictureWithAlpha(), noise(37, 23)}) {
        const auto width = static_cast<std::uint32_t>(image.width());
        const auto height = static_cast<std::uint32_t>(image.height());
        for (int (*filter)(int) : filters) {
            const Bytes file = plainFile(width, height, filteredRows(image, filter));
            const PlainPng plain = engine::readPlainPng(file);
            ASSERT_EQ(plain.outcome, PlainPng::Outcome::Decoded) << "filter of row 1: " << filter(1);
            ASSERT_TRUE(plain.image);
            EXPECT_EQ(plain.image->data(), image.data()) << width << " wide, filter of row 1: " << filter(1);
            EXPECT_EQ(decodedByLibpng(file)->data(), image.data()) << "the reference agrees";
        }
        const Bytes written = testing_support::pngBytes(image);  // what the build writes
        EXPECT_EQ(engine::readPlainPng(written).outcome, PlainPng::Outcome::Decoded);
        EXPECT_EQ(engine::decodePng(written)->data(), image.data());
    }
}

TEST(PlainPngReader, OtherFormsGoToTheGeneralDecoderAndBrokenDataIsRefused) {
    const Image image = pictureWithAlpha();
    const Bytes rows = filteredRows(image, [](int) { return 2; });
    Bytes badFilter = rows;
    // Rounds the middle of the data down to the start of a row, where the filter byte is. Rows
    // take 37 bytes here, so 222 / 2 = 111 is the filter byte of row 3.
    badFilter[rows.size() / 2 / (image.stride() + 1) * (image.stride() + 1)] = 7;
    const struct Case {
        const char* what;
        Bytes file;
        PlainPng::Outcome outcome;
    } cases[] = {
        {"data split by another chunk", plainFile(9, 6, rows, "tEXt"), PlainPng::Outcome::NotPlain},
        {"grey with alpha", plainFile(9, 6, rows, nullptr, 4), PlainPng::Outcome::NotPlain},
        {"a critical chunk of its own", plainFile(9, 6, rows, "PLTE"), PlainPng::Outcome::NotPlain},
        {"cut short", Bytes(rows.begin(), rows.begin() + 20), PlainPng::Outcome::NotPlain},
        {"too little data", plainFile(9, 7, rows), PlainPng::Outcome::Refused},
        {"too much data", plainFile(9, 5, rows), PlainPng::Outcome::Refused},
        {"no such filter", plainFile(9, 6, badFilter), PlainPng::Outcome::Refused},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier one can't satisfy the check.
        testing_support::LogCapture log;
        const PlainPng plain = engine::readPlainPng(c.file);
        EXPECT_EQ(plain.outcome, c.outcome) << c.what;
        EXPECT_FALSE(plain.image) << c.what;
        if (c.outcome == PlainPng::Outcome::Refused) {
            EXPECT_TRUE(log.contains("png refused")) << c.what << "\n" << log.text();
            // A refusal is final: the general entry point must not get a picture out of the same
            // file either.
            EXPECT_FALSE(engine::decodePng(c.file)) << c.what;
        }
    }
}

TEST(PlainPngReader, TheSizeComesFromTheHeaderAlone) {
    const auto size = engine::readPngSize(testing_support::pngBytes(testing_support::gradientImage(300, 20)));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 300);
    EXPECT_EQ(size->height, 20);
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::readPngSize(Bytes{'G', 'I', 'F', '8'}));
    // The header is well formed, but a side of 100000 is too large to be accepted.
    EXPECT_FALSE(engine::readPngSize(plainFile(100000, 100000, {})));
    EXPECT_TRUE(log.contains("png refused")) << log.text();
}

}  // namespace
