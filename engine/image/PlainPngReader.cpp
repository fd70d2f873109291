#include "engine/image/PlainPngReader.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)

// One pixel at a time, its four bytes in the lanes of a register: each
// pixel needs the one left of it undone first, so the pixels cannot go side
// by side, but the branches of the Average and Paeth predictors go.
__m128i load4(const std::uint8_t* p) {
    std::int32_t value;
    std::memcpy(&value, p, 4);
    return _mm_cvtsi32_si128(value);
}

void store4(std::uint8_t* p, __m128i v) {
    const std::int32_t value = _mm_cvtsi128_si32(v);
    std::memcpy(p, &value, 4);
}

__m128i widen(__m128i v) {
    return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}

__m128i absolute(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

// Each pixel's bytes are read before it is written, so `row` may lie a
// little before `filtered` in the same buffer.
void undoSub(std::uint8_t* row, const std::uint8_t* filtered, std::size_t n) {
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < n; i += kPixelBytes) {
        left = _mm_add_epi8(left, load4(filtered + i));
        store4(row + i, left);
    }
}

void undoUp(std::uint8_t* row, const std::uint8_t* filtered, const std::uint8_t* up, std::size_t n) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(filtered + i)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), sum);
    }
    for (; i < n; ++i) {
        row[i] = static_cast<std::uint8_t>(filtered[i] + up[i]);
    }
}

void undoAverage(std::uint8_t* row, const std::uint8_t* filtered, const std::uint8_t* up, std::size_t n) {
    __m128i left = _mm_setzero_si128();  // widened to 16 bits a byte
    for (std::size_t i = 0; i < n; i += kPixelBytes) {
        const __m128i mean = _mm_srli_epi16(_mm_add_epi16(left, widen(load4(up + i))), 1);
        const __m128i pixel = _mm_add_epi8(_mm_packus_epi16(mean, mean), load4(filtered + i));
        store4(row + i, pixel);
        left = widen(pixel);
    }
}

void undoPaeth(std::uint8_t* row, const std::uint8_t* filtered, const std::uint8_t* up, std::size_t n) {
    __m128i a = _mm_setzero_si128();  // left, above, above left: 16 bits a byte
    __m128i c = _mm_setzero_si128();
    for (std::size_t i = 0; i < n; i += kPixelBytes) {
        const __m128i b = widen(load4(up + i));
        const __m128i towardA = _mm_sub_epi16(b, c);  // p - a, where p = a + b - c
        const __m128i towardB = _mm_sub_epi16(a, c);  // p - b
        const __m128i pa = absolute(towardA);
        const __m128i pb = absolute(towardB);
        const __m128i pc = absolute(_mm_add_epi16(towardA, towardB));
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        // a when pa is the smallest, else b when pb is, else c: the ties go as the standard says.
        const __m128i isA = _mm_cmpeq_epi16(smallest, pa);
        const __m128i isB = _mm_cmpeq_epi16(smallest, pb);
        const __m128i bOrC = _mm_or_si128(_mm_and_si128(isB, b), _mm_andnot_si128(isB, c));
        const __m128i predicted = _mm_or_si128(_mm_and_si128(isA, a), _mm_andnot_si128(isA, bOrC));
        const __m128i pixel = _mm_add_epi8(_mm_packus_epi16(predicted, predicted), load4(filtered + i));
        store4(row + i, pixel);
        a = widen(pixel);
        c = b;
    }
}

#else

std::uint8_t paeth(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Each byte is read before it is written, so `row` may lie a little before
// `filtered` in the same buffer. The first pixel has no left neighbour.
void undoSub(std::uint8_t* row, const std::uint8_t* filtered, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        row[i] = static_cast<std::uint8_t>(filtered[i] + (i >= kPixelBytes ? row[i - kPixelBytes] : 0));
    }
}

void undoUp(std::uint8_t* row, const std::uint8_t* filtered, const std::uint8_t* up, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        row[i] = static_cast<std::uint8_t>(filtered[i] + up[i]);
    }
}

void undoAverage(std::uint8_t* row, const std::uint8_t* filtered, const std::uint8_t* up, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const int left = i >= kPixelBytes ? row[i - kPixelBytes] : 0;
        row[i] = static_cast<std::uint8_t>(filtered[i] + ((left + up[i]) >> 1));
    }
}

void undoPaeth(std::uint8_t* row, const std::uint8_t* filtered, const std::uint8_t* up, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const bool first = i < kPixelBytes;
        row[i] = static_cast<std::uint8_t>(
            filtered[i] + paeth(first ? 0 : row[i - kPixelBytes], up[i], first ? 0 : up[i - kPixelBytes]));
    }
}

#endif

// One row from its filtered bytes; `up` is the row above, already undone
// (zeros for the first).
void unfilterRow(std::uint8_t* row, const std::uint8_t* filtered, const std::uint8_t* up, std::size_t n, int filter) {
    switch (filter) {
        case 1: undoSub(row, filtered, n); break;
        case 2: undoUp(row, filtered, up, n); break;
        case 3: undoAverage(row, filtered, up, n); break;
        case 4: undoPaeth(row, filtered, up, n); break;
        default: std::memmove(row, filtered, n); break;  // None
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
        // The packed row lies before its filtered bytes, at most one byte a row before.
        unfilterRow(row, filtered + 1, y > 0 ? row - rowBytes : zeros.data(), rowBytes, filter);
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
