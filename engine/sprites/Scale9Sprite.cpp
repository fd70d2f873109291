/*
 * Draws a sprite frame as up to nine quads that fill the node's content size. The creators turn
 * away a missing frame before an object is made, and init takes the starting size from the frame.
 * The cut is not stored: draw works it out from the frame, the insets and the content size, so
 * changing one of these needs no further update here.
 */
#include "engine/sprites/Scale9Sprite.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Placeholder.h"
#include "engine/textures/SpriteFrameCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        logWarning("nine-slice sprite not made: no sprite frame");
        return nullptr;
    }
    return createInitialized<Scale9Sprite>(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
    if (!frame) {
        logWarning("nine-slice sprite not made: sprite frame \"%s\" missing", frameName.c_str());
        return nullptr;
    }
    return create(frame, capInsets);
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_frame = frame;
    m_capInsets = capInsets;
    setContentSize(frame->rect().size);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logWarning("nine-slice sprite keeps its picture: no sprite frame given");
        return;
    }
    m_frame = frame;
}

void Scale9Sprite::draw(RenderTarget& target, const AffineTransform& world) const {
    if (!m_frame) {
        return;
    }
    const Color4B tint(displayedColor(), displayedOpacity());
    const Texture* texture = m_frame->texture();
    if (!texture) {
        drawPlaceholder(target, world, Rect(Vec2(), contentSize()), m_frame->name(), tint.a);
        return;
    }
    QuadSource source = QuadSource::of(*texture);
    // Rotation belongs to the whole frame, so it is set once, while the texture rectangle is
    // replaced for each piece.
    source.rotated = m_frame->isRotated();
    // The loop's range is a member of the temporary that slices() returns, which keeps that
    // temporary alive until the loop ends.
    for (const NineSlice::Piece& piece : slices().pieces) {
        source.source = m_frame->textureRectOf(piece.source);
        target.drawQuad(source, piece.destination, world, tint);
    }
}

}  // namespace engine
