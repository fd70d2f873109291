#pragma once

#include "engine/base/Geometry.h"
#include "engine/sprites/Sprite.h"

namespace engine {
class SpriteFrame;
}  // namespace engine

namespace fort {

// A piece of the map's ground: a sprite at its parent's origin that draws its
// frame at `origin` in the parent's units, so every piece is drawn through
// the one transform of the ground, as a single picture would be, and pieces
// meet without a seam. A piece that does not reach the target is not drawn
// at all, so its sheet stays undecoded until the camera shows it.
class GroundPiece : public engine::Sprite {
public:
    // Autoreleased; null when there is no frame.
    static GroundPiece* create(engine::SpriteFrame* frame, engine::Vec2 origin);

    engine::Vec2 origin() const { return m_origin; }
    // The piece's rectangle in its parent's units.
    engine::Rect area() const;

    void draw(engine::RenderTarget& target, const engine::AffineTransform& world) const override;

private:
    engine::Vec2 m_origin;
};

}  // namespace fort
