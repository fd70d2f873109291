#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/textures/Texture.h"

namespace engine {

// A named piece of a texture: what one sprite shows. The rectangle is in
// texture pixels (origin at the top-left, y downward) with the picture's
// upright size; a rotated frame lies in the texture turned a quarter clockwise,
// covering rect.size with width and height swapped. The offset moves a trimmed
// picture from the centre of its original (source) size.
//
// A frame may have no texture: its sheet's image is missing. Its sizes stay
// real (they are hit areas), and renderers draw a placeholder.
// The frame retains its texture.
class SpriteFrame : public Ref {
public:
    // Autoreleased, or null (logged) when the rectangle is negative, absurdly
    // large or outside the texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    // Whether the rectangle is an acceptable frame of the texture (null: any texture).
    static bool fitsTexture(const Texture* texture, const Rect& rect, bool rotated);

    Texture* texture() const { return m_texture.get(); }
    const Rect& rect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    Vec2 offset() const { return m_offset; }
    Size originalSize() const { return m_originalSize; }

    // The texture rectangle of a part of the upright picture (origin at its
    // top-left), in the same form as rect(): for a rotated frame the part's
    // place in the texture turns with it.
    Rect textureRectOf(const Rect& part) const;

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
    std::string m_name;
};

}  // namespace engine
