/*
 * Reads font metrics and glyph bitmaps from one font file through FreeType. Both requests first go
 * through selectSize, which opens the font when it is first needed and sets the pixel size on the
 * face. The face is shared state: its metrics and its glyph slot hold what was last selected or
 * loaded, so results are copied out before returning.
 */
#include "engine/text/FreeTypeRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

struct FreeTypeRasterizer::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0;

    ~Library() {
        // The face goes first, since FT_Done_FreeType also destroys the faces that belong to the
        // library. Either pointer may still be null when open failed partway.
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

namespace {

// FreeType gives these sizes in 64ths of a pixel. Adding 63 before the shift rounds up: 640 stays
// 10 pixels, 650 becomes 11.
int ceilPixels(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

// Writes one byte per pixel without gaps between rows, whereas a source row may be padded up to
// its pitch. The glyph's coverage must already have its full size.
void copyGray(const FT_Bitmap& bitmap, GlyphBitmap& glyph) {
    const int pitch = std::abs(bitmap.pitch);
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * pitch;
        for (int column = 0; column < glyph.width; ++column) {
            std::uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Eight pixels share a byte, the leftmost in the highest bit: column 10 is in byte
                // 1 under mask 0x20.
                value = (source[column >> 3] & (0x80 >> (column & 7))) ? 255 : 0;
            } else {
                value = source[column];
            }
            glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column] = value;
        }
    }
}

}  // namespace

FreeTypeRasterizer::FreeTypeRasterizer(std::string fontPath) : m_fontPath(std::move(fontPath)) {}

// Library is a complete type from here on, which its owner needs in order to delete it.
FreeTypeRasterizer::~FreeTypeRasterizer() = default;

bool FreeTypeRasterizer::open() {
    if (m_library) {
        return true;
    }
    // A failure is remembered, so a font that cannot be opened is tried and logged once, not at
    // every glyph.
    if (m_failed) {
        return false;
    }
    // Held locally until both steps succeed; an early return destroys it and releases what was
    // already opened.
    auto library = std::make_unique<Library>();
    if (FT_Init_FreeType(&library->library) != 0) {
        logError("system font unavailable: the font library did not start");
        m_failed = true;
        return false;
    }
    if (FT_New_Face(library->library, m_fontPath.c_str(), 0, &library->face) != 0) {
        logError("system font unavailable: cannot open %s", m_fontPath.c_str());
        m_failed = true;
        return false;
    }
    m_library = std::move(library);
    return true;
}

bool FreeTypeRasterizer::selectSize(int pixelSize) {
    // The range is checked before open(), so a size out of range does not load the font.
    if (pixelSize <= 0 || pixelSize > kMaxPixelSize || !open()) {
        return false;
    }
    if (m_library->pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(m_library->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            logWarning("system font: size %d not available", pixelSize);
            return false;
        }
        m_library->pixelSize = pixelSize;
    }
    return true;
}

std::optional<FontMetrics> FreeTypeRasterizer::metrics(int pixelSize) {
    if (!selectSize(pixelSize)) {
        return std::nullopt;
    }
    const FT_Size_Metrics& size = m_library->face->size->metrics;
    FontMetrics metrics;
    metrics.ascender = ceilPixels(size.ascender);
    // FreeType's descender is negative below the baseline; the sign is turned to give a depth.
    metrics.descender = ceilPixels(-size.descender);
    // Rounding each part up can exceed the rounded height: 9.2, 2.3 and 11.5 become 10, 3 and 12,
    // and the line is then 13 high.
    metrics.lineHeight = std::max(ceilPixels(size.height), metrics.ascender + metrics.descender);
    return metrics;
}

std::optional<GlyphBitmap> FreeTypeRasterizer::glyph(char32_t code, int pixelSize) {
    if (!selectSize(pixelSize)) {
        return std::nullopt;
    }
    FT_Face face = m_library->face;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 means the font lacks the character; it is reported as no glyph instead of drawing
    // the font's substitute shape.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        return std::nullopt;
    }
    GlyphBitmap glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // Adding 32, half a pixel, rounds to the nearest: 416 (6.5 pixels) gives 7 and 415 gives 6.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    // A glyph without pixels, such as a space, may have no buffer; it still returns its advance.
    if (bitmap.buffer) {
        copyGray(bitmap, glyph);
    }
    return glyph;
}

}  // namespace engine
