#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"

namespace lumen {

// A horizontal progress bar: a background picture with a stretchable bar
// over it whose width follows a fraction from 0 to 1, never narrower than the
// bar picture itself while shown. Anchored at its lower left.
class Progress : public engine::Node {
public:
    // Autoreleased, or null (logged) without one of the frames. The cap
    // insets are the nine-slice insets of the bar frame.
    static Progress* create(engine::SpriteFrame* barFrame, engine::SpriteFrame* backgroundFrame,
                            const engine::Rect& capInsets);
    using Node::init;
    bool init(engine::SpriteFrame* barFrame, engine::SpriteFrame* backgroundFrame, const engine::Rect& capInsets);

    // Held to 0 .. 1; 0 hides the bar.
    void setProgress(float progress);
    float progress() const { return m_progress; }

    int fullWidth() const { return m_fullWidth; }
    int leastWidth() const { return m_leastWidth; }
    engine::Scale9Sprite* bar() const { return m_bar.get(); }
    engine::Sprite* background() const { return m_background.get(); }

private:
    int m_fullWidth = 0;
    int m_leastWidth = 0;
    float m_progress = 0;
    engine::RefPtr<engine::Sprite> m_background;
    engine::RefPtr<engine::Scale9Sprite> m_bar;
};

}  // namespace lumen
