/*
 * Draws one ground picture at a stored origin instead of at the node's own position. create fixes
 * the node at its parent's origin, area builds the rectangle from the stored origin, and draw
 * tests that rectangle against the target before submitting it.
 */
#include "fort/scene/GroundPiece.h"

#include "engine/base/Create.h"
#include "engine/render/QuadSource.h"
#include "engine/render/RenderTarget.h"
#include "engine/textures/SpriteFrame.h"

namespace fort {

namespace {

// A pixel's slack round the target, so a piece that may touch it is drawn.
constexpr float kSlack = 1;

bool reaches(const engine::RenderTarget& target, const engine::Rect& box) {
    // With a target 100 wide, a box starting at 100.5 still counts and one starting at 101 does
    // not.
    return box.maxX() > -kSlack && box.maxY() > -kSlack && box.minX() < static_cast<float>(target.width()) + kSlack &&
           box.minY() < static_cast<float>(target.height()) + kSlack;
}

}  // namespace

GroundPiece* GroundPiece::create(engine::SpriteFrame* frame, engine::Vec2 origin) {
    if (!frame) {
        return nullptr;
    }
    GroundPiece* const piece = engine::createInitialized<GroundPiece>(frame);
    if (piece) {
        piece->m_origin = origin;
        // Anchor and position stay zero so that the node adds no shift of its own; the placement
        // comes from m_origin alone.
        piece->setAnchorPoint(engine::Vec2(0, 0));
        piece->setPosition(0, 0);
    }
    return piece;
}

engine::Rect GroundPiece::area() const {
    // Origin (100, 50) with a frame offset of (3, 2) puts the corner at (103, 52).
    return engine::Rect(m_origin + offsetPosition(), textureRect().size);
}

void GroundPiece::draw(engine::RenderTarget& target, const engine::AffineTransform& world) const {
    const engine::Rect local = area();
    // The test needs target pixels, so the box goes through world first; drawQuad below takes the
    // untransformed box together with world.
    if (!texture() || !reaches(target, world.apply(local))) {
        return;
    }
    engine::QuadSource source = engine::QuadSource::of(*texture(), textureRect());
    source.rotated = isTextureRectRotated();
    source.flipX = isFlipX();
    source.flipY = isFlipY();
    target.drawQuad(source, local, world, engine::Color4B(displayedColor(), displayedOpacity()), blendMode());
}

}  // namespace fort
