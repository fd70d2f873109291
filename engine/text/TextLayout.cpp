/*
 * Decodes a text into code points and feeds them one at a time to a Builder, which appends glyphs
 * to the last line of the output and opens new lines at line feeds or when the wrap width would be
 * passed. Each distinct code point is rasterised once per build; glyphs refer to their picture by
 * index. Lines carry only pen positions and widths, so alignment and baselines are left to the
 * caller.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Letters and digits of the scripts that separate words with spaces.
bool isWordCharacter(char32_t code) {
    // Punctuation below U+2E80 counts too, so a comma stays with its word. The space itself and
    // control characters do not, and characters from U+2E80 up can be parted anywhere.
    return code > U' ' && code < 0x2E80;
}

// Where a line may break before the glyphs that follow: the last space that
// only word characters follow. 0 when there is none (a break there would
// leave an empty line).
std::size_t spaceBreak(const TextLayout::Line& line) {
    // Stops before index 0, because breaking at a leading space would leave nothing on the line. A
    // trailing space is found at once, and the new line then starts empty.
    for (std::size_t i = line.glyphs.size(); i-- > 1;) {
        const char32_t code = line.glyphs[i].code;
        if (code == U' ') {
            return i;
        }
        if (!isWordCharacter(code)) {
            return 0;
        }
    }
    return 0;
}

// Moves the glyphs after the space at `at` to a new line, dropping the space.
TextLayout::Line splitAt(TextLayout::Line& line, std::size_t at, const std::vector<GlyphBitmap>& bitmaps) {
    TextLayout::Line next;
    for (std::size_t i = at + 1; i < line.glyphs.size(); ++i) {
        TextLayout::Glyph glyph = line.glyphs[i];
        glyph.x = next.width;
        next.width += bitmaps[glyph.bitmap].advance;
        next.glyphs.push_back(glyph);
    }
    // The space's pen position is the width of everything before it. With advances of 10 and a
    // wrap width of 50, adding "e" to "ab cd" breaks at index 2: "ab" keeps width 20, and "cd"
    // restarts at 0 and 10 with width 20.
    line.width = line.glyphs[at].x;
    line.glyphs.resize(at);
    return next;
}

// Keeps references to the style, the rasteriser and the layout, so all three must outlive it. The
// layout must already hold a line before the first add().
class Builder {
public:
    Builder(const TextStyle& style, GlyphRasterizer& rasterizer, TextLayout& out)
        : m_style(style), m_rasterizer(rasterizer), m_out(out),
          m_wrapWidth(style.box.width > 0 ? static_cast<int>(std::floor(style.box.width)) : 0) {}

    void add(char32_t code) {
        if (code == U'\n') {
            m_out.lines.emplace_back();
            return;
        }
        const std::optional<std::size_t> bitmap = bitmapFor(code);
        if (!bitmap) {
            return;
        }
        const int advance = m_out.bitmaps[*bitmap].advance;
        TextLayout::Line& line = m_out.lines.back();
        // An empty line takes any glyph, however wide; otherwise a glyph wider than the box would
        // never find a place.
        if (m_wrapWidth > 0 && !line.glyphs.empty() && line.width + advance > m_wrapWidth) {
            // A space that does not fit becomes the break itself and is not stored.
            if (code == U' ') {
                m_out.lines.emplace_back();
                return;
            }
            const std::size_t at = isWordCharacter(code) ? spaceBreak(line) : 0;
            TextLayout::Line next = at > 0 ? splitAt(line, at, m_out.bitmaps) : TextLayout::Line{};
            // Adding a line may reallocate the vector and leave `line` dangling, which is why the
            // last line is fetched again below.
            m_out.lines.push_back(std::move(next));
        }
        TextLayout::Line& target = m_out.lines.back();
        target.glyphs.push_back({code, target.width, *bitmap});
        target.width += advance;
    }

private:
    std::optional<std::size_t> bitmapFor(char32_t code) {
        const auto known = m_indexes.find(code);
        if (known != m_indexes.end()) {
            return known->second;
        }
        // Remembering missing code points keeps the warning to one per code point in a build, and
        // the rasteriser is not asked again.
        if (m_missing.count(code) != 0) {
            return std::nullopt;
        }
        std::optional<GlyphBitmap> glyph = m_rasterizer.glyph(code, m_style.fontSize);
        if (!glyph) {
            logWarning("text: no glyph for U+%04X, left out", static_cast<unsigned>(code));
            m_missing.insert(code);
            return std::nullopt;
        }
        m_out.bitmaps.push_back(std::move(*glyph));
        m_indexes[code] = m_out.bitmaps.size() - 1;
        return m_out.bitmaps.size() - 1;
    }

    const TextStyle& m_style;
    GlyphRasterizer& m_rasterizer;
    TextLayout& m_out;
    const int m_wrapWidth;
    std::map<char32_t, std::size_t> m_indexes;
    std::set<char32_t> m_missing;
};

}  // namespace

std::int64_t TextLayout::widest() const {
    std::int64_t width = 0;
    for (const Line& line : lines) {
        width = std::max<std::int64_t>(width, line.width);
    }
    return width;
}

bool TextLayout::build(const std::string& text, const TextStyle& style, GlyphRasterizer& rasterizer, TextLayout& out) {
    // Cleared first, so a refused build leaves an empty layout rather than the previous one.
    out = TextLayout();
    if (style.fontSize < 1 || style.fontSize > kMaxFontSize) {
        logWarning("text: font size %d refused", style.fontSize);
        return false;
    }
    const std::optional<FontMetrics> metrics = rasterizer.metrics(style.fontSize);
    if (!metrics) {
        logWarning("text: no font at size %d", style.fontSize);
        return false;
    }
    out.metrics = *metrics;
    std::size_t malformed = 0;
    const std::vector<char32_t> codes = decodeUtf8(text, &malformed);
    if (malformed > 0) {
        logWarning("text: %zu malformed UTF-8 bytes left out", malformed);
    }
    // Even an empty text has one line, so its height is one line height while its width is 0.
    out.lines.emplace_back();
    Builder builder(style, rasterizer, out);
    for (const char32_t code : codes) {
        builder.add(code);
    }
    return true;
}

}  // namespace engine
