#include "engine/image/PlainPngReader.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <libdeflate.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kPixelBytes = 4;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

std::uint8_t paeth(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row: `up` is the row above, already unfiltered (zeros for the first).
// The first pixel has no left neighbour; the loops after it need no test.
void unfilterRow(std::uint8_t* __restrict row, const std::uint8_t* __restrict up, std::size_t n, int filter) {
    constexpr std::size_t k = kPixelBytes;
    switch (filter) {
        case 1:  // Sub
            for (std::size_t i = k; i < n; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - k]);
            }
            break;
        case 2:  // Up
            for (std::size_t i = 0; i < n; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + up[i]);
            }
            break;
        case 3:  // Average
            for (std::size_t i = 0; i < k && i < n; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + (up[i] >> 1));
            }
            for (std::size_t i = k; i < n; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - k] + up[i]) >> 1));
            }
            break;
        case 4:  // Paeth
            for (std::size_t i = 0; i < k && i < n; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + up[i]);  // paeth(0, b, 0) is b
            }
            for (std::size_t i = k; i < n; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + paeth(row[i - k], up[i], up[i - k]));
            }
            break;
        default:  // None
            break;
    }
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The header when the file is the plain form, and its image data gathered.
bool readChunks(const Bytes& file, Header& header, Bytes& data) {
    if (file.size() < 8 + 25 || std::memcmp(file.data(), kSignature, 8) != 0) {
        return false;
    }
    std::size_t at = 8;
    bool sawHeader = false;
    bool dataEnded = false;
    while (at + 12 <= file.size()) {
        const std::uint32_t length = bigEndian(&file[at]);
        const std::uint8_t* const type = &file[at + 4];
        const std::uint8_t* const body = &file[at + 8];
        if (length > file.size() - at - 12) {
            return false;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // 8-bit RGBA, deflate, adaptive filters, not interlaced.
            if (sawHeader || length != 13 || body[8] != 8 || body[9] != 6 || body[10] != 0 || body[11] != 0 ||
                body[12] != 0) {
                return false;
            }
            header = {bigEndian(body), bigEndian(body + 4)};
            sawHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (!sawHeader || dataEnded) {
                return false;
            }
            data.insert(data.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return sawHeader && !data.empty();
        } else if ((type[0] & 0x20) == 0) {
            return false;  // a critical chunk of another form (a palette, say)
        } else if (!data.empty()) {
            dataEnded = true;
        }
        at += 12 + length;
    }
    return false;
}

}  // namespace

bool unfilterRowsInPlace(std::uint8_t* data, std::size_t rowBytes, std::size_t height) {
    const std::vector<std::uint8_t> zeros(rowBytes, 0);  // the row above the first
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* const row = data + y * rowBytes;
        const std::uint8_t* const filtered = data + y * (rowBytes + 1);
        const int filter = filtered[0];
        if (filter > 4) {
            return false;
        }
        // The packed row lies before its filtered bytes: moved first, then undone.
        std::memmove(row, filtered + 1, rowBytes);
        unfilterRow(row, y > 0 ? row - rowBytes : zeros.data(), rowBytes, filter);
    }
    return true;
}

PlainPng readPlainPng(const Bytes& file) {
    PlainPng result;
    Header header;
    Bytes compressed;
    if (!readChunks(file, header, compressed)) {
        return result;
    }
    if (!Image::isAcceptableSize(header.width, header.height)) {
        return result;  // the general decoder says why
    }
    result.outcome = PlainPng::Outcome::Refused;
    const std::size_t rowBytes = static_cast<std::size_t>(header.width) * kPixelBytes;
    std::vector<std::uint8_t> pixels((rowBytes + 1) * header.height);
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor || libdeflate_zlib_decompress(decompressor.get(), compressed.data(), compressed.size(),
                                                    pixels.data(), pixels.size(), nullptr) != LIBDEFLATE_SUCCESS) {
        logWarning("png refused: its image data does not inflate to %ux%u pixels", header.width, header.height);
        return result;
    }
    if (!unfilterRowsInPlace(pixels.data(), rowBytes, header.height)) {
        logWarning("png refused: a row has no known filter");
        return result;
    }
    pixels.resize(rowBytes * header.height);
    result.image = Image::adopt(static_cast<int>(header.width), static_cast<int>(header.height), std::move(pixels));
    result.outcome = PlainPng::Outcome::Decoded;
    return result;
}

}  // namespace engine
