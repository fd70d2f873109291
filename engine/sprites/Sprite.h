#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendMode.h"
#include "engine/scene/Node.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture.h"

namespace engine {

// A node that shows a rectangle of a texture: a whole image, a sprite frame
// of a sheet, or a part of either. The sprite retains its texture and its
// frame, so neither goes while it shows them, whatever the caches do.
//
// The texture rectangle is in texture pixels (origin at the top-left, y
// downward) with the picture's upright size; a rotated one lies in the texture
// turned a quarter clockwise, as in sprite frames. The content size is the
// untrimmed size; a trimmed picture sits at its offset within it.
//
// Without a texture (its image is missing) the sprite keeps its sizes and
// draws a placeholder with its name. Anchored at its centre by default.
class Sprite : public Node {
public:
    // An empty sprite: no texture, no size.
    static Sprite* create();
    // The image file through the texture cache; null (logged) when it cannot be loaded.
    static Sprite* create(const std::string& fileName);
    // A null texture gives a sprite that draws a placeholder of the rectangle's size.
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    // Null (logged) when there is no frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame from the sprite-frame cache; null (logged) when it is not there.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    // Stops its actions while the sprite is whole, as a frame animation
    // that stops puts a frame back on it.
    ~Sprite() override;

    bool init() override;
    bool init(Texture* texture, const Rect& rect, bool rotated);
    bool init(SpriteFrame* frame);

    // Shows the frame: its texture, rectangle, rotation, offset and size. A
    // null or unknown frame is logged and the sprite keeps what it shows.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The frame last set; null when the sprite was made otherwise.
    SpriteFrame* spriteFrame() const { return m_frame.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    Texture* texture() const { return m_texture.get(); }
    // A texture whose size the sprite takes when it has no rectangle yet.
    void setTexture(Texture* texture);

    // The content size becomes the rectangle's size; rotation and frame offset stay.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    const Rect& textureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }
    // Where the texture rectangle's lower left corner sits in the content.
    Vec2 offsetPosition() const { return m_offsetPosition; }

    void setFlipX(bool flip);
    bool isFlipX() const { return m_flipX; }
    void setFlipY(bool flip);
    bool isFlipY() const { return m_flipY; }

    BlendMode blendMode() const { return m_blend; }
    void setBlendMode(BlendMode blend) { m_blend = blend; }
    // Whether the colours drawn are multiplied by the opacity; follows the
    // texture's premultiplied flag unless set.
    bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }
    void setOpacityModifyRGB(bool modify) { m_opacityModifyRGB = modify; }

    // The frame or file the sprite shows, as its placeholder names it.
    const std::string& pictureName() const { return m_nameIsFrames ? m_frame->name() : m_name; }
    void setPictureName(const std::string& name) {
        m_name = name;
        m_nameIsFrames = false;
    }

    void draw(RenderTarget& target, const AffineTransform& world) const override;

private:
    void updateOffsetPosition();

    RefPtr<Texture> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_frameOffset;
    Vec2 m_offsetPosition;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Alpha;
    bool m_opacityModifyRGB = false;
    std::string m_name;
    // The name is the frame's own: animations change frames every few steps,
    // and a copy of each name would cost more than the change itself.
    bool m_nameIsFrames = false;
    // Set by setSpriteFrame, cleared by anything else that changes the
    // picture: while set, m_frame is displayed as it stands (frames never
    // change their pictures), so the check needs no comparison.
    bool m_showsFrame = false;
};

}  // namespace engine
