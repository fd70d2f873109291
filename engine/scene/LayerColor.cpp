/*
 * Splits one colour value into the node's colour and opacity at init and joins them again in draw,
 * from the displayed values, so that what the parents cascade also tints the fill.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/render/RenderTarget.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color) {
    return createInitialized<LayerColor>(color);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createInitialized<LayerColor>(color, width, height);
}

bool LayerColor::init(Color4B color) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool LayerColor::init(Color4B color, float width, float height) {
    if (!init(color)) {
        return false;
    }
    // Comes after the shorter init, which has already given the layer its default size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(RenderTarget& target, const AffineTransform& world) const {
    target.fillRect(Rect(Vec2(), contentSize()), world, displayedFillColor());
}

}  // namespace engine
