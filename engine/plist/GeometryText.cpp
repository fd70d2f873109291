/*
 * Reads geometry from its brace notation with a small scanner that moves forward through the text.
 * A pair in braces is the building block: a point or a size is one pair, a rectangle is two pairs
 * inside outer braces. Each parser also requires the text to end there, so "{1,2}x" is refused.
 */
#include "engine/plist/GeometryText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// A cursor over the text that reads the pieces of the notation.
class Scanner {
public:
    // Keeps pointers into the text, which must outlive the scanner and stay unchanged.
    explicit Scanner(const std::string& text) : m_at(text.data()), m_end(text.data() + text.size()) {}

    bool expect(char c) {
        skipSpaces();
        if (m_at == m_end || *m_at != c) {
            return false;
        }
        ++m_at;
        return true;
    }

    std::optional<float> number() {
        skipSpaces();
        float value = 0;
        // from_chars skips no leading spaces, hence the call above, and takes no plus sign. It
        // does accept "inf" and "nan", which the finite test turns away.
        const auto parsed = std::from_chars(m_at, m_end, value);
        if (parsed.ec != std::errc() || !std::isfinite(value)) {
            return std::nullopt;
        }
        m_at = parsed.ptr;
        return value;
    }

    // "{a,b}"
    std::optional<Vec2> pair() {
        if (!expect('{')) {
            return std::nullopt;
        }
        const std::optional<float> a = number();
        if (!a || !expect(',')) {
            return std::nullopt;
        }
        const std::optional<float> b = number();
        if (!b || !expect('}')) {
            return std::nullopt;
        }
        return Vec2(*a, *b);
    }

    bool atEnd() {
        skipSpaces();
        return m_at == m_end;
    }

private:
    void skipSpaces() {
        // Only blanks and tabs count as space; a line break makes the parse fail.
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\t')) {
            ++m_at;
        }
    }

    const char* m_at;
    const char* m_end;
};

}  // namespace

std::optional<Vec2> parsePointText(const std::string& text) {
    Scanner scanner(text);
    const std::optional<Vec2> point = scanner.pair();
    if (!point || !scanner.atEnd()) {
        return std::nullopt;
    }
    return point;
}

std::optional<Size> parseSizeText(const std::string& text) {
    const std::optional<Vec2> pair = parsePointText(text);
    if (!pair) {
        return std::nullopt;
    }
    return Size(pair->x, pair->y);
}

std::optional<Rect> parseRectText(const std::string& text) {
    Scanner scanner(text);
    if (!scanner.expect('{')) {
        return std::nullopt;
    }
    const std::optional<Vec2> origin = scanner.pair();
    if (!origin || !scanner.expect(',')) {
        return std::nullopt;
    }
    // For "{{1,2},{3,4}}" the origin is (1,2) and this pair, 3 by 4, becomes the size.
    const std::optional<Vec2> size = scanner.pair();
    if (!size || !scanner.expect('}') || !scanner.atEnd()) {
        return std::nullopt;
    }
    return Rect(*origin, Size(size->x, size->y));
}

}  // namespace engine
