/*
 * Builds a bar picture over a background and turns a fraction into the bar's width. init()
 * measures both pictures first, because setProgress() works from those two widths and is already
 * called before init() returns.
 */
#include "lumen/widget/Progress.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace lumen {

Progress* Progress::create(engine::SpriteFrame* barFrame, engine::SpriteFrame* backgroundFrame,
                           const engine::Rect& capInsets) {
    if (!barFrame || !backgroundFrame) {
        engine::logWarning("progress bar not made: its bar or background frame is missing");
        return nullptr;
    }
    return engine::createInitialized<Progress>(barFrame, backgroundFrame, capInsets);
}

bool Progress::init(engine::SpriteFrame* barFrame, engine::SpriteFrame* backgroundFrame,
                    const engine::Rect& capInsets) {
    if (!Node::init()) {
        return false;
    }
    m_bar = engine::Scale9Sprite::create(barFrame, capInsets);
    m_background = engine::Sprite::createWithSpriteFrame(backgroundFrame);
    if (!m_bar || !m_background) {
        return false;
    }
    // With both at the lower left corner the bar keeps its left edge and grows to the right.
    m_bar->setAnchorPoint({0, 0});
    m_background->setAnchorPoint({0, 0});
    m_background->setPosition(0, 0);
    addChild(m_background.get());
    addChild(m_bar.get());
    m_fullWidth = static_cast<int>(m_background->contentSize().width);
    m_leastWidth = static_cast<int>(m_bar->contentSize().width);
    if (m_fullWidth < m_leastWidth) {
        ENGINE_CHECK_FAILED("[Progress2 init] -- invalid maxWidth");
    }
    setProgress(1);
    setAnchorPoint({0, 0});
    return true;
}

void Progress::setProgress(const float progress) {
    // The comparison is false for a NaN too, which therefore ends up as 0.
    m_progress = progress > 0 ? std::min(progress, 1.0f) : 0.0f;
    if (m_progress == 0) {
        m_bar->setVisible(false);
        return;
    }
    m_bar->setVisible(true);
    // With a full width of 200 and a least width of 20, a progress of 0.5 gives 100, while 0.05
    // gives 10 and is raised to 20.
    const float width = std::max(static_cast<float>(m_leastWidth), static_cast<float>(m_fullWidth) * m_progress);
    m_bar->setContentSize({width, m_bar->contentSize().height});
}

}  // namespace lumen
