/*
 * Validates a rectangle against its texture before building a frame, and maps parts of the upright
 * picture to their place in the texture. Both rest on one convention: rectangles keep the upright
 * size even when the frame is stored rotated, so only the covered area swaps width and height.
 */
#include "engine/textures/SpriteFrame.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// NaN fails these comparisons too, so it is refused along with negative and oversized values.
bool isSaneSize(Size size) {
    return size.width >= 0 && size.height >= 0 && size.width <= Texture::kMaxSize && size.height <= Texture::kMaxSize;
}

}  // namespace

bool SpriteFrame::fitsTexture(const Texture* texture, const Rect& rect, bool rotated) {
    if (!isSaneSize(rect.size) || rect.minX() < 0 || rect.minY() < 0) {
        return false;
    }
    // With no texture to measure against, only the general size limit bounds the position.
    if (!texture) {
        return rect.minX() <= Texture::kMaxSize && rect.minY() <= Texture::kMaxSize;
    }
    // A rotated 30 x 50 frame covers 50 x 30 texels. Touching the texture's far edge is allowed.
    const float coveredWidth = rotated ? rect.size.height : rect.size.width;
    const float coveredHeight = rotated ? rect.size.width : rect.size.height;
    return rect.minX() + coveredWidth <= texture->pixelsWide() && rect.minY() + coveredHeight <= texture->pixelsHigh();
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!fitsTexture(texture, rect, rotated) || !isSaneSize(originalSize)) {
        logWarning("sprite frame refused: rectangle (%g, %g, %g, %g)%s outside its texture %dx%d", rect.minX(),
                   rect.minY(), rect.size.width, rect.size.height, rotated ? " rotated" : "",
                   texture ? texture->pixelsWide() : 0, texture ? texture->pixelsHigh() : 0);
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    frame->m_texture.reset(texture);
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    // The caller holds no reference of its own and must retain the frame to keep it beyond the
    // autorelease pool.
    frame->autorelease();
    return frame;
}

// The quarter turn puts the upright picture's bottom at the left, hence maxY. For a rotated frame
// (100, 200, 30, 50), the part (5, 10, 8, 12) starts at x = 100 + 50 - 22 = 128 and y = 205, still
// with size 8 x 12.
Rect SpriteFrame::textureRectOf(const Rect& part) const {
    if (!m_rotated) {
        return Rect(m_rect.minX() + part.minX(), m_rect.minY() + part.minY(), part.size.width, part.size.height);
    }
    // Upright (s, t) lies at texture (x + height - 1 - t, y + s).
    return Rect(m_rect.minX() + m_rect.size.height - part.maxY(), m_rect.minY() + part.minX(), part.size.width,
                part.size.height);
}

}  // namespace engine
