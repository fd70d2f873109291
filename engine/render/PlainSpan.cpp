#include "engine/render/PlainSpan.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/PixelBlend.h"

namespace engine::raster {

namespace {

#if defined(__SSE2__)

// (x * y + 127) / 255 in each 16-bit lane, for bytes x and y: exact over all
// of them, with shifts instead of a division.
__m128i multiplyLanes(__m128i x, __m128i y) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels in 16-bit lanes: min(255, colour * scale + pixel * (255 - alpha))
// with the scale the texel's alpha (or 255 when premultiplied) and 255 for
// the alpha lane itself, as blendPixel does it.
__m128i blendTwo(__m128i texels, __m128i pixels, bool premultiplied) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texels, 0xFF), 0xFF);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i scale = premultiplied ? full : _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes);
    return _mm_add_epi16(multiplyLanes(texels, scale), multiplyLanes(pixels, _mm_sub_epi16(full, alpha)));
}

// Four pixels; the sums past 255 saturate in the pack.
void blendFour(std::uint8_t* out, __m128i texels, bool premultiplied) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i low = blendTwo(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(pixels, zero), premultiplied);
    const __m128i high = blendTwo(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(pixels, zero), premultiplied);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
}

// The pixels before the last few, four at a time; returns how many it drew.
int blendFours(std::uint8_t* out, const std::uint8_t* texels, int count, bool premultiplied) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // What must be zero for a texel to leave the pixel as it is.
    const __m128i clearMask = premultiplied ? _mm_set1_epi32(-1) : alphaMask;
    const __m128i zero = _mm_setzero_si128();
    int done = 0;
    for (; done + 4 <= count; done += 4, out += 16, texels += 16) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, clearMask), zero)) == 0xFFFF) {
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, alphaMask), alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
            continue;
        }
        blendFour(out, four, premultiplied);
    }
    return done;
}

#else

int blendFours(std::uint8_t*, const std::uint8_t*, int, bool) {
    return 0;
}

#endif

}  // namespace

void blendPlainPixel(std::uint8_t* out, const std::uint8_t* texel, bool premultiplied) {
    if (texel[3] == 255) {
        std::memcpy(out, texel, 4);
        return;
    }
    blendPixel(out, Color4B(texel[0], texel[1], texel[2], texel[3]), Color4B(255, 255, 255, 255), premultiplied,
               BlendMode::Alpha);
}

void blendPlainSpan(std::uint8_t* out, const std::uint8_t* texels, int count, bool premultiplied) {
    const int done = blendFours(out, texels, count, premultiplied);
    for (int i = done; i < count; ++i) {
        blendPlainPixel(out + static_cast<std::size_t>(i) * 4, texels + static_cast<std::size_t>(i) * 4, premultiplied);
    }
}

}  // namespace engine::raster
