#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Node;

// Draws a node tree into a render target, whichever face it is: children of
// negative z, the node, then the others; hidden nodes with their subtrees
// skipped; every node under its world transform with its displayed colour
// and opacity; clipping by nodes that are clipping regions. On the canvas the
// same tree gives the same bytes.
class Renderer {
public:
    // The running scene in a framebuffer of the window size, the design area
    // placed as the director shows it. Only the clear colour without a scene;
    // nullopt when the window size is beyond the picture limits.
    static std::optional<Canvas> renderRunningScene(Color4B clear = Color4B(0, 0, 0, 255));
    // The same into a target of the window size.
    static void renderRunningScene(RenderTarget& target, Color4B clear = Color4B(0, 0, 0, 255));

    // The tree under root; `toTarget` stands above the root (the design area
    // on the target).
    static void render(Node& root, RenderTarget& target, const AffineTransform& toTarget = AffineTransform());

    // The design-to-framebuffer transform of the director's current sizes.
    static AffineTransform designToCanvasTransform();

    // After the drawing context was lost and made again: first the handler
    // (the glyph atlas renders its characters anew), then the textures of
    // the texture cache are read back, then kComeToForegroundNotice is posted.
    // Every copy a drawing device keeps of a texture is stale from then on
    // and is made again when next drawn.
    static void setContextRestoredHandler(std::function<void()> handler);
    static void restoreContext();
    // Counts the restores: a device copy made before the last one is stale.
    static std::uint64_t contextGeneration();
};

}  // namespace engine
