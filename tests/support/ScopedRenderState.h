#pragma once

#include <memory>

#include "engine/text/GlyphRasterizer.h"
#include "engine/textures/PixelFormat.h"

namespace testing_support {

// Gives a test clean picture state: empty texture and sprite-frame caches,
// the default pixel format, and the fake text rasteriser (glyphs of known
// sizes). Everything is put back, and the caches emptied, when it goes.
class ScopedRenderState {
public:
    ScopedRenderState();
    ~ScopedRenderState();
    ScopedRenderState(const ScopedRenderState&) = delete;
    ScopedRenderState& operator=(const ScopedRenderState&) = delete;

private:
    engine::PixelFormat m_previousFormat;
    std::unique_ptr<engine::GlyphRasterizer> m_previousRasterizer;
};

}  // namespace testing_support
