#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace fort {

// The bar of hit points, build time and skill cool-down: a background image
// with a stretchable nine-slice bar inside it, 2 pixels from its left edge and
// centred in height, whose width follows a fraction from 0 to 1 (never below
// the bar frame's own width while shown). Anchored at its lower left corner;
// opacity cascades to both pictures.
class Progress2 : public engine::Node {
public:
    // Autoreleased; null (logged) when the bar frame or the background is missing.
    static Progress2* create(const std::string& barFrame, const std::string& backgroundImage,
                             const engine::Rect& capInsets);
    using Node::init;
    bool init(const std::string& barFrame, const std::string& backgroundImage, const engine::Rect& capInsets);

    // Held to 0 .. 1; 0 hides the bar.
    void setProgress(float fraction);
    float getProgress() const { return m_progress; }
    // Another bar frame (default nine-slice division); the progress stays.
    // A missing frame is logged and the bar keeps its picture.
    void chgImg(const std::string& barFrame);
    // Both pictures take the opacity; the node's own stays.
    void setOpacity(std::uint8_t opacity) override;

    int getMaxWidth() const { return m_maxWidth; }
    int getMinWidth() const { return m_minWidth; }
    engine::Scale9Sprite* getBar() const { return m_bar.get(); }
    engine::Sprite* getBackground() const { return m_background.get(); }

private:
    void placeBar();

    int m_maxWidth = 0;
    int m_minWidth = 0;
    float m_progress = 0;
    engine::RefPtr<engine::Sprite> m_background;
    engine::RefPtr<engine::Scale9Sprite> m_bar;
};

}  // namespace fort
