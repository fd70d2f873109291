/*
 * Cuts a glyph by comparing its label rectangle, whose y grows upward, with the show rectangle and
 * applying each cut to the texture rectangle, whose y grows downward. A cut at the left or bottom
 * moves the position, the lower left corner; a cut at the left or top moves the texture origin,
 * the upper left one.
 */
#include "lumen/atlas/GlyphClip.h"

namespace lumen {

namespace {

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict: rectangles that only touch at an edge do not overlap.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool inside(const engine::Rect& g, const engine::Rect& show) {
    return g.minX() >= show.minX() && g.minY() >= show.minY() && g.maxX() <= show.maxX() && g.maxY() <= show.maxY();
}

}  // namespace

GlyphClip clipGlyph(engine::Vec2 position, const engine::Rect& textureRect, const engine::Rect& show) {
    const engine::Rect g(position, textureRect.size);
    GlyphClip clip{true, position, textureRect};
    if (!overlaps(g, show)) {
        clip.visible = false;
        return clip;
    }
    if (inside(g, show)) {
        return clip;
    }
    engine::Rect& t = clip.textureRect;
    if (g.minX() < show.minX()) {
        // With a glyph from x = 10 to 30 and a show rectangle from 15, cut is 5 and 15 texels
        // remain.
        const float cut = show.minX() - g.minX();
        clip.position.x = show.minX();
        t.origin.x += cut;
        t.size.width -= cut;
    }
    // Texture rows run downward: the glyph's bottom is the end of its rows.
    if (g.minY() < show.minY()) {
        const float cut = show.minY() - g.minY();
        clip.position.y = show.minY();
        t.size.height -= cut;
    }
    if (g.maxX() > show.maxX()) {
        t.size.width -= g.maxX() - show.maxX();
    }
    if (g.maxY() > show.maxY()) {
        const float cut = g.maxY() - show.maxY();
        t.origin.y += cut;
        t.size.height -= cut;
    }
    return clip;
}

}  // namespace lumen
