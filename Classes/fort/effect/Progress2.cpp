/*
 * Draws a fraction as the width of a stretchable bar laid over a background picture. init loads
 * both pictures and measures the narrowest and widest bar from them; setProgress then works only
 * with these two widths. A change of the bar's frame places the bar anew and applies the stored
 * fraction again.
 */
#include "fort/effect/Progress2.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

// The bar stands this far from the background's left edge (and as far from its right).
constexpr float kBarInset = 2.0f;

}  // namespace

Progress2* Progress2::create(const std::string& barFrame, const std::string& backgroundImage,
                             const engine::Rect& capInsets) {
    return engine::createInitialized<Progress2>(barFrame, backgroundImage, capInsets);
}

bool Progress2::init(const std::string& barFrame, const std::string& backgroundImage, const engine::Rect& capInsets) {
    if (!Node::init()) {
        return false;
    }
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    engine::SpriteFrame* const frame = images.getFrame(barFrame);
    m_background = images.loadImg(backgroundImage);
    // Both pictures are checked before anything is added, as the other methods use them without a
    // null check.
    if (!frame || !m_background) {
        engine::logWarning("bar not made: frame \"%s\" or image \"%s\" is missing", barFrame.c_str(),
                           backgroundImage.c_str());
        return false;
    }
    m_bar = engine::Scale9Sprite::create(frame, capInsets);
    if (!m_bar) {
        return false;
    }
    m_bar->setAnchorPoint({0, 0});
    m_background->setAnchorPoint({0, 0});
    m_background->setPosition({0, 0});
    addChild(m_background.get());
    addChild(m_bar.get());
    placeBar();
    // The inset counts on both sides: a background 100 wide leaves 96 for the bar.
    m_maxWidth = static_cast<int>(m_background->contentSize().width - 2 * kBarInset);
    // Must be read before setProgress(1) below stretches the bar; afterwards the width would no
    // longer be the frame's own.
    m_minWidth = static_cast<int>(m_bar->contentSize().width);
    if (m_maxWidth < m_minWidth) {
        ENGINE_CHECK_FAILED("[Progress2 init] -- invalid maxWidth");
    }
    setProgress(1);
    setAnchorPoint({0, 0});
    setCascadeOpacityEnabled(true);
    return true;
}

void Progress2::placeBar() {
    // The frame's original height is used: a bar 14 high on a background 20 high stands at y = 3.
    const float height = m_bar->originalSize().height;
    m_bar->setPosition({kBarInset, (m_background->contentSize().height - height) / 2});
}

void Progress2::setProgress(float fraction) {
    // The comparison also turns a fraction that is not a number into 0.
    m_progress = fraction > 0 ? std::min(fraction, 1.0f) : 0.0f;
    if (m_progress == 0) {
        m_bar->setVisible(false);
        return;
    }
    m_bar->setVisible(true);
    // With widths from 10 to 96, a fraction of 0.5 gives 48, while 0.05 would give 4.8 and is
    // raised to 10.
    const float width = std::max(static_cast<float>(m_minWidth), static_cast<float>(m_maxWidth) * m_progress);
    m_bar->setContentSize({width, m_bar->contentSize().height});
}

void Progress2::chgImg(const std::string& barFrame) {
    engine::SpriteFrame* const frame = lumen::ImgMgr::getSingleton().getFrame(barFrame);
    if (!frame) {
        engine::logWarning("bar frame \"%s\" is missing; the bar keeps its picture", barFrame.c_str());
        return;
    }
    // init sets the bar up afresh, so its anchor, place and width are given again; an empty Rect
    // asks for the default division.
    m_bar->init(frame, engine::Rect());
    m_bar->setAnchorPoint({0, 0});
    placeBar();
    setProgress(m_progress);
}

void Progress2::setOpacity(std::uint8_t opacity) {
    m_background->setOpacity(opacity);
    m_bar->setOpacity(opacity);
}

}  // namespace fort
