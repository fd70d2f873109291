/*
 * The constructor swaps in the test format and rasterizer and keeps the previous ones, which the
 * destructor puts back in reverse order. Both empty the shared caches.
 */
#include "ScopedRenderState.h"

#include "engine/text/FakeRasterizer.h"
#include "engine/text/TextRenderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace testing_support {

namespace {

void emptyCaches() {
    engine::SpriteFrameCache::instance().removeAllSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
}

}  // namespace

ScopedRenderState::ScopedRenderState()
    : m_previousFormat(engine::setDefaultPixelFormat(engine::PixelFormat::RGBA8888)),
      m_previousRasterizer(engine::TextRenderer::instance().setRasterizer(std::make_unique<engine::FakeRasterizer>())) {
    emptyCaches();
}

ScopedRenderState::~ScopedRenderState() {
    // Emptied before the restore, so that no texture made with the fake glyphs or the test format
    // is left for later code.
    emptyCaches();
    engine::TextRenderer::instance().setRasterizer(std::move(m_previousRasterizer));
    engine::setDefaultPixelFormat(m_previousFormat);
}

}  // namespace testing_support
