/*
 * Does the layout arithmetic of a label: place and lineFeed move the pen, finish settles the width
 * once the text is through, and alignmentOffset then works from that width.
 */
#include "lumen/atlas/LabelPen.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace lumen {

int truncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // The clamp comes before the cast, because converting a double outside the int range is
    // undefined.
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int alignmentOffset(int laidOutWidth, float wrapWidth, int alignment) {
    if (static_cast<float>(laidOutWidth) == wrapWidth) {
        return 0;
    }
    // At ordinary scales a multi-line text is, after finish, as wide as the truncated wrap width,
    // so room is below 1 and the offset 0.
    const double room = static_cast<double>(wrapWidth) - laidOutWidth;
    switch (alignment) {
        case 1:
            return truncateToInt(room / 2);
        case 2:
            return truncateToInt(room);
        default:
            return 0;
    }
}

LabelPen::LabelPen(int width, float scaleX, bool empty)
    : m_scaleX(scaleX),
      m_wrapWidth(static_cast<float>(width) / scaleX),
      m_contentHeight(kLineHeight / scaleX),
      m_lineCount(empty ? 0 : 1) {}

void LabelPen::newLine() {
    m_penX = 0;
    m_penY -= kLineStep;
    m_contentHeight += kLineStep / m_scaleX;
    ++m_lineCount;
}

void LabelPen::lineFeed() {
    newLine();
}

engine::Vec2 LabelPen::place(float glyphWidth) {
    if (static_cast<float>(m_penX) + glyphWidth > m_wrapWidth) {
        newLine();
    }
    const engine::Vec2 at(static_cast<float>(m_penX), static_cast<float>(m_penY));
    // The pen drops fractions: from 10, a glyph 12.5 wide moves it to 22.
    m_penX = truncateToInt(static_cast<double>(m_penX) + glyphWidth);
    m_laidOutWidth = std::max(m_laidOutWidth, m_penX);
    return at;
}

void LabelPen::finish() {
    if (m_lineCount >= 2 || static_cast<float>(m_laidOutWidth) > m_wrapWidth) {
        m_laidOutWidth = truncateToInt(m_wrapWidth);
    }
}

}  // namespace lumen
