#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour: the node's colour and opacity, over its
// content size (the visible design area unless given).
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);

    using Layer::init;
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);

    // The colour and opacity as one value.
    Color4B fillColor() const { return Color4B(color(), opacity()); }
    Color4B displayedFillColor() const { return Color4B(displayedColor(), displayedOpacity()); }

    void draw(RenderTarget& target, const AffineTransform& world) const override;
};

}  // namespace engine
