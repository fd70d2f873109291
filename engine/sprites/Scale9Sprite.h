#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sprites/NineSlice.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

// A sprite frame cut in nine and stretched to the content size (panels,
// bars). The cap insets are the stretched centre in frame pixels, origin at
// the frame's top-left; a zero rectangle stretches the middle third. The
// frame's rectangle is the picture (trim offsets play no part). Without a
// texture it draws a placeholder over its content size. Anchored at its
// centre; the content size starts as the frame's size.
class Scale9Sprite : public Node {
public:
    // Null (logged) without a frame.
    static Scale9Sprite* create(SpriteFrame* frame, const Rect& capInsets);
    // The frame from the sprite-frame cache; null (logged) when it is not there.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    using Node::init;
    // Also re-initialises: the new frame, the new insets and the frame's size.
    bool init(SpriteFrame* frame, const Rect& capInsets);

    // Another frame with the same insets and content size; a null one is logged and ignored.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* spriteFrame() const { return m_frame.get(); }
    void setCapInsets(const Rect& capInsets) { m_capInsets = capInsets; }
    const Rect& capInsets() const { return m_capInsets; }
    // The frame's own size.
    Size originalSize() const { return m_frame ? m_frame->rect().size : Size(); }

    // The cut for the current content size.
    NineSlice slices() const { return NineSlice::compute(originalSize(), m_capInsets, contentSize()); }

    void draw(RenderTarget& target, const AffineTransform& world) const override;

private:
    RefPtr<SpriteFrame> m_frame;
    Rect m_capInsets;
};

}  // namespace engine
