#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/image/Image.h"
#include "engine/textures/Texture.h"

namespace engine {

// Which parts of a picture are wholly clear or wholly opaque, by blocks of
// 16 x 16 texels: drawing skips the quads that show nothing and draws the
// opaque ones without blending. A region is judged by the blocks it
// touches, so the answers err towards "mixed".
class AlphaBlocks {
public:
    static constexpr int kBlock = 16;

    AlphaBlocks() = default;
    explicit AlphaBlocks(const Image& image);

    // Judges the blocks of the region again (picture pixels, y downward).
    void refresh(const Image& image, const TextureRegion& region);

    // Whether the region (picture pixels, y downward; the part inside the
    // picture) shows nothing however it is blended: alpha 0 throughout, and
    // no colour either when the colours are premultiplied.
    bool clear(const Rect& region, bool premultiplied) const;
    // Whether every texel of the region has alpha 255.
    bool opaque(const Rect& region) const;

private:
    enum Flag : std::uint8_t { kNoAlpha = 1, kNothing = 2, kOpaque = 4 };
    bool all(const Rect& region, std::uint8_t flag) const;
    std::uint8_t judge(const Image& image, int column, int row) const;

    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    std::vector<std::uint8_t> m_flags;
};

}  // namespace engine
