#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BlendMode.h"
#include "engine/render/QuadSource.h"

namespace engine {

// An RGBA framebuffer. Its coordinates have the origin at the bottom-left,
// y upward and one unit a pixel, like the scene's. Quads are given as a
// rectangle in some node space and the affine transform from that space to
// the framebuffer; a pixel is drawn
// when its centre lies inside the quad and inside the clip, and takes the
// nearest texel. All arithmetic after the transform is in integers, so the
// same calls give the same bytes.
class Canvas {
public:
    // nullopt when the size is beyond the picture limits.
    static std::optional<Canvas> create(int width, int height);

    int width() const { return m_pixels.width(); }
    int height() const { return m_pixels.height(); }

    void clear(Color4B color);

    // The clip is the intersection of every pushed rectangle (framebuffer coordinates).
    void pushClip(const Rect& rect);
    void popClip();
    bool hasClip() const { return !m_clips.empty(); }

    // `tint` multiplies the picture's colours; its alpha is the opacity.
    void drawQuad(const QuadSource& source, const Rect& local, const AffineTransform& toCanvas, Color4B tint,
                  BlendMode blend = BlendMode::Alpha);
    void fillRect(const Rect& local, const AffineTransform& toCanvas, Color4B color, BlendMode blend = BlendMode::Alpha);
    // A frame of the given thickness (local units) just inside the rectangle.
    void strokeRect(const Rect& local, const AffineTransform& toCanvas, Color4B color, float thickness);

    // Rows from the top, as a PNG holds them.
    const Image& pixels() const { return m_pixels; }
    // Framebuffer coordinates (x right, y up from the bottom row); callers stay inside.
    Color4B pixelAt(int x, int y) const { return m_pixels.pixel(x, m_pixels.height() - 1 - y); }

    std::optional<Bytes> encodePng() const;
    // Written through the file road, inside the assets root or the writable folder.
    bool savePng(const std::string& fullPath) const;

private:
    explicit Canvas(Image pixels) : m_pixels(std::move(pixels)) {}

    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // columns and rows from the bottom, ends excluded
    };
    PixelBox clipBox() const;

    Image m_pixels;
    std::vector<Rect> m_clips;
};

}  // namespace engine
