/*
 * Keeps a sprite's texture rectangle, content size and offset in step as its picture or flips
 * change, and draws the result as one quad. Whole images, bare textures and frames all go through
 * the three-argument setTextureRect, which sets the content size and then has the offset worked
 * out. The texture and rectangle setters clear m_showsFrame, so setSpriteFrame can raise it only
 * after it has called them.
 */
#include "engine/sprites/Sprite.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Placeholder.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createInitialized<Sprite>();
}

Sprite* Sprite::create(const std::string& fileName) {
    Texture* texture = TextureCache::instance().addImage(fileName);
    if (!texture) {
        logWarning("sprite not made: image %s missing", fileName.c_str());
        return nullptr;
    }
    Sprite* sprite = createWithTexture(texture);
    if (sprite) {
        sprite->m_name = fileName;
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // The bounds are read only from a real texture; a null one gives an empty rectangle and so an
    // empty content size.
    return createWithTexture(texture, texture ? texture->bounds() : Rect());
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    return createInitialized<Sprite>(texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logWarning("sprite not made: no sprite frame");
        return nullptr;
    }
    return createInitialized<Sprite>(frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
    if (!frame) {
        logWarning("sprite not made: sprite frame \"%s\" missing", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite() {
    stopAllActions();
}

bool Sprite::init() {
    return init(nullptr, Rect(), false);
}

bool Sprite::init(Texture* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_texture = texture;
    m_opacityModifyRGB = texture && texture->hasPremultipliedAlpha();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::init(SpriteFrame* frame) {
    if (!frame || !init(frame->texture(), frame->rect(), frame->isRotated())) {
        return false;
    }
    // The init above has set only the bare rectangle; this adds the trim offset, the untrimmed
    // size and the frame itself.
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logWarning("sprite keeps its picture: no sprite frame given");
        return;
    }
    m_frame = frame;
    m_nameIsFrames = true;
    setTexture(frame->texture());
    // Must come before setTextureRect, which works out the position from this offset.
    m_frameOffset = frame->offset();
    setTextureRect(frame->rect(), frame->isRotated(), frame->originalSize());
    // Must stay last, as both setTexture and setTextureRect clear the flag.
    m_showsFrame = true;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
    if (!frame) {
        logWarning("sprite keeps its picture: sprite frame \"%s\" missing", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (frame && frame == m_frame.get() && m_showsFrame) {
        return true;
    }
    // A different frame object with the same texture, rectangle, rotation and offset also counts
    // as displayed; the untrimmed size is not compared.
    return frame && frame->texture() == m_texture.get() && frame->rect() == m_rect &&
           frame->isRotated() == m_rotated && frame->offset() == m_frameOffset;
}

void Sprite::setTexture(Texture* texture) {
    m_showsFrame = false;
    // The flag is read afresh only for a different texture, so a value given to
    // setOpacityModifyRGB survives a change between frames of one sheet.
    if (texture != m_texture.get()) {
        m_opacityModifyRGB = texture && texture->hasPremultipliedAlpha();
    }
    m_texture = texture;
    if (texture && m_rect.size == Size()) {
        setTextureRect(texture->bounds());
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, m_rotated, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    m_showsFrame = false;
    m_rect = rect;
    m_rotated = rotated;
    // The content size has to be set first, because updateOffsetPosition reads it back.
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

void Sprite::setFlipX(bool flip) {
    m_flipX = flip;
    updateOffsetPosition();
}

void Sprite::setFlipY(bool flip) {
    m_flipY = flip;
    updateOffsetPosition();
}

// Centres the rectangle in the content, then moves it by the frame offset, mirrored on each
// flipped side. With content 100 x 80, a rectangle of 60 x 40 and offset (5, -10), the corner lies
// at (20 + 5, 20 - 10) = (25, 10); flipped in x it lies at (15, 10). The flip setters call this
// for that reason.
void Sprite::updateOffsetPosition() {
    const Size content = contentSize();
    const float dx = m_flipX ? -m_frameOffset.x : m_frameOffset.x;
    const float dy = m_flipY ? -m_frameOffset.y : m_frameOffset.y;
    m_offsetPosition = Vec2((content.width - m_rect.size.width) / 2 + dx, (content.height - m_rect.size.height) / 2 + dy);
}

void Sprite::draw(RenderTarget& target, const AffineTransform& world) const {
    const std::uint8_t opacity = displayedOpacity();
    if (!m_texture) {
        drawPlaceholder(target, world, Rect(Vec2(), contentSize()), pictureName(), opacity);
        return;
    }
    QuadSource source = QuadSource::of(*m_texture, m_rect);
    source.rotated = m_rotated;
    source.flipX = m_flipX;
    source.flipY = m_flipY;
    // The quad covers only the trimmed rectangle at its offset, while the placeholder above fills
    // the whole content size.
    target.drawQuad(source, Rect(m_offsetPosition, m_rect.size), world, Color4B(displayedColor(), opacity), m_blend);
}

}  // namespace engine
