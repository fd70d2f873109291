#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace lumen {

// The pen of a glyph-atlas label: where each glyph goes, in label units (the
// atlas glyphs at 30 pixels). Lines are 45 units apart, the first at y = 0
// and each further one lower; a glyph that would cross the wrap width (the
// label's width divided by its horizontal scale) starts a new line first.
class LabelPen {
public:
    static constexpr int kLineStep = 45;
    static constexpr float kLineHeight = 30;

    // `empty`: the text is empty, which counts no line.
    LabelPen(int width, float scaleX, bool empty);

    // A line feed.
    void lineFeed();
    // The place of the next glyph, `glyphWidth` wide; the pen moves past it.
    engine::Vec2 place(float glyphWidth);
    // Ends the text: a multi-line or over-wide text is as wide as the wrap width.
    void finish();

    float wrapWidth() const { return m_wrapWidth; }
    int laidOutWidth() const { return m_laidOutWidth; }
    int lineCount() const { return m_lineCount; }
    // In label units; the label divides it by the content scale factor.
    engine::Size contentSize() const { return {m_wrapWidth, m_contentHeight}; }

private:
    void newLine();

    float m_scaleX;
    float m_wrapWidth;
    float m_contentHeight;
    int m_penX = 0;
    int m_penY = 0;
    int m_laidOutWidth = 0;
    int m_lineCount;
};

// The whole-unit part of a value, clamped to the int range (0 for NaN): label
// arithmetic truncates, and a zero scale makes widths infinite.
int truncateToInt(double value);

// How far a single short line moves right: 0 when the laid-out width is the
// wrap width, else by the alignment (0 left, 1 centre, 2 right; others left).
int alignmentOffset(int laidOutWidth, float wrapWidth, int alignment);

}  // namespace lumen
