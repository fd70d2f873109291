/*
 * Holds pixels as four bytes each, red, green, blue, alpha, in rows without padding, so pixel (x,
 * y) starts at byte (y * width + x) * 4. create and adopt check the size before an image is made;
 * the other methods rely on the buffer matching it.
 */
#include "engine/image/Image.h"

#include <algorithm>
#include <cstring>

namespace engine {

Image::Image(int width, int height, Color4B fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height * 4) {
    if (fill.r == 0 && fill.g == 0 && fill.b == 0 && fill.a == 0) {
        return;  // the vector starts zeroed
    }
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = fill.r;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.b;
        m_pixels[i + 3] = fill.a;
    }
}

// The sides are checked first, so the product is computed only for sides within kMaxDimension.
bool Image::isAcceptableSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
           width * height <= kMaxPixels;
}

std::optional<Image> Image::create(int width, int height, Color4B fill) {
    if (!isAcceptableSize(width, height)) {
        return std::nullopt;
    }
    return Image(width, height, fill);
}

std::optional<Image> Image::adopt(int width, int height, std::vector<std::uint8_t> pixels) {
    if (!isAcceptableSize(width, height) || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        return std::nullopt;
    }
    Image image;
    image.m_width = width;
    image.m_height = height;
    image.m_pixels = std::move(pixels);
    return image;
}

// The caller must keep x and y inside the image; nothing is checked here.
void Image::setPixel(int x, int y, Color4B color) {
    std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

// Overwrites without blending and clips to this image. A source 10 wide pasted at x = -3 into a
// width of 5 gives x0 = 0 and x1 = 5, so each row copies 5 pixels starting at source column 3.
void Image::paste(const Image& source, int x, int y) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(m_width, x + source.width());
    const int y1 = std::min(m_height, y + source.height());
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* from = &source.m_pixels[(static_cast<std::size_t>(row - y) * source.m_width + (x0 - x)) * 4];
        std::uint8_t* to = &m_pixels[(static_cast<std::size_t>(row) * m_width + x0) * 4];
        std::memcpy(to, from, rowBytes);
    }
}

}  // namespace engine
