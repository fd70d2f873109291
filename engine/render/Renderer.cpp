/*
 * Draws a node tree by walking it in draw order with a visitor that opens a clip when it enters a
 * clipping region and closes it on leaving. The running-scene calls first clear the target, then
 * place the design area through the director's transform, turned to upward y. Losing the drawing
 * context is handled here too: a counter and a handler shared by the whole process are kept in
 * function-local statics, and restoreContext works through them in a fixed order.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/ClippingRegion.h"
#include "engine/scene/NodeVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

std::function<void()>& contextRestoredHandler() {
    static std::function<void()> handler;
    return handler;
}

std::uint64_t& generation() {
    static std::uint64_t count = 0;
    return count;
}

class DrawVisitor : public NodeVisitor {
public:
    explicit DrawVisitor(RenderTarget& target) : m_target(target) {}

    bool enter(Node& node, const AffineTransform& world) override {
        const auto* region = dynamic_cast<const ClippingRegion*>(&node);
        Rect local;
        const bool clips = region && region->clippingRect(local);
        if (clips) {
            m_target.pushClip(world.apply(local));
        }
        // Each entered node leaves one entry, false ones included, so leave pops the target's clip
        // exactly when the matching enter pushed one.
        m_clipped.push_back(clips);
        return true;
    }

    void visit(Node& node, const AffineTransform& world) override {
        node.draw(m_target, world);
    }

    void leave(Node&) override {
        if (m_clipped.back()) {
            m_target.popClip();
        }
        m_clipped.pop_back();
    }

private:
    RenderTarget& m_target;
    std::vector<bool> m_clipped;
};

}  // namespace

AffineTransform Renderer::designToCanvasTransform() {
    const Director& director = Director::instance();
    // The director's window has y downward; the framebuffer's is upward.
    const AffineTransform flip{1, 0, 0, -1, 0, director.windowSize().height};
    // The flip is applied last: in a window 320 high, a point at window y 20 lands at -20 + 320 =
    // 300.
    return flip.after(director.designToWindowTransform());
}

std::optional<Canvas> Renderer::renderRunningScene(Color4B clear) {
    const Size window = Director::instance().windowSize();
    std::optional<Canvas> canvas =
        Canvas::create(static_cast<int>(std::lround(window.width)), static_cast<int>(std::lround(window.height)));
    if (!canvas) {
        return std::nullopt;
    }
    renderRunningScene(*canvas, clear);
    return canvas;
}

void Renderer::renderRunningScene(RenderTarget& target, Color4B clear) {
    target.clear(clear);
    if (Scene* scene = Director::instance().runningScene()) {
        render(*scene, target, designToCanvasTransform());
    }
}

void Renderer::render(Node& root, RenderTarget& target, const AffineTransform& toTarget) {
    DrawVisitor visitor(target);
    walkDrawOrder(root, visitor, toTarget);
}

void Renderer::setContextRestoredHandler(std::function<void()> handler) {
    contextRestoredHandler() = std::move(handler);
}

void Renderer::restoreContext() {
    // The count rises first, so the handler already reads the new value from contextGeneration().
    ++generation();
    if (contextRestoredHandler()) {
        contextRestoredHandler()();
    }
    TextureCache::instance().reloadAllTextures();
    NotificationCenter::instance().post(kComeToForegroundNotice);
}

std::uint64_t Renderer::contextGeneration() {
    return generation();
}

}  // namespace engine
