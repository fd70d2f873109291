#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BlendMode.h"
#include "engine/render/ClipStack.h"
#include "engine/render/QuadSource.h"
#include "engine/render/RenderTarget.h"

namespace engine {

// The software face: an RGBA framebuffer in memory. A pixel takes the
// nearest texel; all arithmetic after the transform is in integers, so the
// same calls give the same bytes. Large quads are drawn with their rows
// shared out over a few threads, which changes no byte.
class Canvas : public RenderTarget {
public:
    // nullopt when the size is beyond the picture limits.
    static std::optional<Canvas> create(int width, int height);

    int width() const override { return m_pixels.width(); }
    int height() const override { return m_pixels.height(); }

    void clear(Color4B color) override;

    void pushClip(const Rect& rect) override { m_clips.push(rect); }
    void popClip() override { m_clips.pop(); }
    bool hasClip() const { return !m_clips.empty(); }

    using RenderTarget::drawQuad;
    using RenderTarget::fillRect;
    void drawQuad(const QuadSource& source, const Rect& local, const AffineTransform& toCanvas, Color4B tint,
                  BlendMode blend) override;
    void fillRect(const Rect& local, const AffineTransform& toCanvas, Color4B color, BlendMode blend) override;

    // Rows from the top, as a PNG holds them.
    const Image& pixels() const { return m_pixels; }
    // Framebuffer coordinates (x right, y up from the bottom row); callers stay inside.
    Color4B pixelAt(int x, int y) const { return m_pixels.pixel(x, m_pixels.height() - 1 - y); }

    std::optional<Bytes> encodePng() const;
    // Written through the file road, inside the assets root or the writable folder.
    bool savePng(const std::string& fullPath) const;

private:
    explicit Canvas(Image pixels) : m_pixels(std::move(pixels)) {}

    Image m_pixels;
    ClipStack m_clips;
    std::vector<int> m_columns;  // the texel columns of the quad being drawn, kept for the next
};

}  // namespace engine
