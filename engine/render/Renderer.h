#pragma once

#include <functional>
#include <optional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Canvas.h"

namespace engine {

class Node;

// Draws a node tree into a framebuffer: children of negative z, the node,
// then the others; hidden nodes with their subtrees skipped; every node under
// its world transform with its displayed colour and opacity; clipping by
// nodes that are clipping regions. The same tree gives the same bytes.
class Renderer {
public:
    // The running scene in a framebuffer of the window size, the design area
    // placed as the director shows it. Only the clear colour without a scene;
    // nullopt when the window size is beyond the picture limits.
    static std::optional<Canvas> renderRunningScene(Color4B clear = Color4B(0, 0, 0, 255));

    // The tree under root; `toCanvas` stands above the root (the design area
    // on the framebuffer).
    static void render(Node& root, Canvas& canvas, const AffineTransform& toCanvas = AffineTransform());

    // The design-to-framebuffer transform of the director's current sizes.
    static AffineTransform designToCanvasTransform();

    // After the drawing context was lost and made again: first the handler
    // (the glyph atlas renders its characters anew), then the textures of
    // the texture cache are read back, then kComeToForegroundNotice is posted.
    static void setContextRestoredHandler(std::function<void()> handler);
    static void restoreContext();
};

}  // namespace engine
