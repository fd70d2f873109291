#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

// A picture in memory: 8-bit red, green, blue and alpha per pixel, rows from
// the top, alpha not premultiplied unless the owner says otherwise.
class Image {
public:
    // Larger pictures are refused: sizes come from files the server can replace.
    static constexpr int kMaxDimension = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;

    // An empty picture (0 x 0).
    Image() = default;

    // A picture of the given size filled with one colour; nullopt when a side
    // is not positive or the size is beyond the limits.
    static std::optional<Image> create(int width, int height, Color4B fill = {0, 0, 0, 0});
    // A picture over pixels already made (rows from the top, 4 bytes a
    // pixel): nullopt when the size is beyond the limits or the bytes do not
    // match it.
    static std::optional<Image> adopt(int width, int height, std::vector<std::uint8_t> pixels);
    static bool isAcceptableSize(std::int64_t width, std::int64_t height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    std::size_t stride() const { return static_cast<std::size_t>(m_width) * 4; }

    const std::vector<std::uint8_t>& data() const { return m_pixels; }
    std::vector<std::uint8_t>& data() { return m_pixels; }

    // Callers keep (x, y) inside the picture.
    Color4B pixel(int x, int y) const {
        const std::uint8_t* const p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void setPixel(int x, int y, Color4B color);
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Copies `source` with its top-left corner at (x, y); parts outside are cut off.
    void paste(const Image& source, int x, int y);

private:
    Image(int width, int height, Color4B fill);

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace engine
