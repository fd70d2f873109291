/*
 * Keeps one byte of flags per block of a picture, worked out from its texels, and answers region
 * questions by testing a flag on every block touched. Texture owns the blocks, builds them on
 * first request and later judges again only what was written since, using its version number to
 * tell whether they are current.
 */
#include "engine/textures/AlphaBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace engine {

AlphaBlocks::AlphaBlocks(const Image& image)
    : m_width(image.width()), m_height(image.height()), m_columns((image.width() + kBlock - 1) / kBlock) {
    // Rows and columns round up, so a picture 100 wide has 7 columns, the last covering 4 texels.
    // The flags must be sized before refresh() writes into them.
    const int rows = (m_height + kBlock - 1) / kBlock;
    m_flags.resize(static_cast<std::size_t>(m_columns) * rows);
    refresh(image, TextureRegion{0, 0, m_width, m_height});
}

std::uint8_t AlphaBlocks::judge(const Image& image, int column, int row) const {
    // Whole texels as words, gathered without a branch so the loop runs wide:
    // every byte of the block ORed together, and every alpha ANDed.
    const int x0 = column * kBlock, x1 = std::min(x0 + kBlock, m_width);
    const int y1 = std::min((row + 1) * kBlock, m_height);
    std::uint32_t any = 0;
    std::uint32_t every = 0xffffffffu;
    for (int y = row * kBlock; y < y1; ++y) {
        const std::uint8_t* texel = image.data().data() + static_cast<std::size_t>(y) * image.stride() + x0 * 4;
        for (int x = x0; x < x1; ++x, texel += 4) {
            std::uint32_t word;
            std::memcpy(&word, texel, 4);
            any |= word;
            every &= word;
        }
    }
    // Texel bytes are red, green, blue, alpha in memory.
    std::uint8_t anyBytes[4], everyBytes[4];
    std::memcpy(anyBytes, &any, 4);
    std::memcpy(everyBytes, &every, 4);
    std::uint8_t flags = 0;
    // An OR of 0 means every alpha is 0, and an AND of 255 means every alpha is 255. A block with
    // clear texels that still carry colour gets kNoAlpha without kNothing.
    if (anyBytes[3] == 0) {
        flags |= kNoAlpha;
        if ((anyBytes[0] | anyBytes[1] | anyBytes[2]) == 0) {
            flags |= kNothing;
        }
    }
    if (everyBytes[3] == 255) {
        flags |= kOpaque;
    }
    return flags;
}

void AlphaBlocks::refresh(const Image& image, const TextureRegion& region) {
    // The block grid belongs to one picture size; another size leaves the flags untouched.
    if (image.width() != m_width || image.height() != m_height) {
        return;
    }
    const int c0 = std::max(0, region.x / kBlock), r0 = std::max(0, region.y / kBlock);
    // The end rounds up so partly covered blocks are included: x 10 with width 10 covers columns 0
    // and 1. Touched blocks are judged whole, since their unchanged texels count too.
    const int c1 = std::min(m_columns, (region.x + region.width + kBlock - 1) / kBlock);
    const int r1 = std::min((m_height + kBlock - 1) / kBlock, (region.y + region.height + kBlock - 1) / kBlock);
    for (int row = r0; row < r1; ++row) {
        for (int column = c0; column < c1; ++column) {
            m_flags[static_cast<std::size_t>(row) * m_columns + column] = judge(image, column, row);
        }
    }
}

bool AlphaBlocks::all(const Rect& region, std::uint8_t flag) const {
    // Edges round outwards to whole texels: 15.5 to 16.2 becomes texels 15 and 16, touching
    // columns 0 and 1.
    const int x0 = std::max(0, static_cast<int>(std::floor(region.minX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(region.minY())));
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(region.maxX())));
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(region.maxY())));
    // A region wholly outside the picture, or empty, is reported neither clear nor opaque.
    if (x0 >= x1 || y0 >= y1) {
        return false;
    }
    // The last block is found from the last texel inside, so a region ending exactly at 16 does
    // not touch the second block.
    for (int row = y0 / kBlock; row <= (y1 - 1) / kBlock; ++row) {
        for (int column = x0 / kBlock; column <= (x1 - 1) / kBlock; ++column) {
            if ((m_flags[static_cast<std::size_t>(row) * m_columns + column] & flag) == 0) {
                return false;
            }
        }
    }
    return true;
}

// Premultiplied blending adds the colour whatever the alpha, so such texels must be zero in all
// four channels to show nothing.
bool AlphaBlocks::clear(const Rect& region, bool premultiplied) const {
    return all(region, premultiplied ? kNothing : kNoAlpha);
}

bool AlphaBlocks::opaque(const Rect& region) const {
    return all(region, kOpaque);
}

const AlphaBlocks& Texture::alphaBlocks() const {
    const Image& pixels = image();
    if (!m_alphaBlocks || m_alphaBlocksVersion == m_version) {
        if (!m_alphaBlocks) {
            m_alphaBlocks = std::make_unique<AlphaBlocks>(pixels);
            m_alphaBlocksVersion = m_version;
        }
        return *m_alphaBlocks;
    }
    // Without a list of changes since that version, everything is judged again. Assigning into the
    // existing object keeps references handed out earlier valid, though their answers change.
    const std::optional<std::vector<TextureRegion>> written = changesSince(m_alphaBlocksVersion);
    if (written) {
        for (const TextureRegion& region : *written) {
            m_alphaBlocks->refresh(pixels, region);
        }
    } else {
        *m_alphaBlocks = AlphaBlocks(pixels);
    }
    m_alphaBlocksVersion = m_version;
    return *m_alphaBlocks;
}

}  // namespace engine
