/*
 * Sorts quads and rows of texels into clear, opaque or mixed by asking the texture's alpha blocks,
 * so that drawing can skip or copy instead of blending. Mixed is the fallback whenever neither
 * shortcut is proven.
 */
#include "engine/render/QuadCoverage.h"

#include "engine/render/QuadPicture.h"
#include "engine/textures/AlphaBlocks.h"
#include "engine/textures/Texture.h"

namespace engine {

QuadCoverage coverageOf(const QuadSource& source, Color4B tint, BlendMode blend) {
    if (!source.texture || blend == BlendMode::Opaque) {
        return QuadCoverage::Mixed;
    }
    const Rect region = QuadPicture(source, Rect()).region();
    const Rect reach(region.minX() - 1, region.minY() - 1, region.size.width + 2, region.size.height + 2);
    const AlphaBlocks& blocks = source.texture->alphaBlocks();
    if (blocks.clear(reach, source.premultiplied)) {
        return QuadCoverage::Clear;
    }
    // Additive blending must still add opaque texels to what is beneath, so only alpha blending
    // can take this shortcut.
    if (blend == BlendMode::Alpha && tint.a == 255 && blocks.opaque(reach)) {
        return QuadCoverage::Opaque;
    }
    return QuadCoverage::Mixed;
}

QuadCoverage coverageOfRow(const AlphaBlocks& blocks, int row, int first, int last, bool premultiplied) {
    const Rect texels(static_cast<float>(first), static_cast<float>(row), static_cast<float>(last - first + 1), 1);
    if (blocks.clear(texels, premultiplied)) {
        return QuadCoverage::Clear;
    }
    return blocks.opaque(texels) ? QuadCoverage::Opaque : QuadCoverage::Mixed;
}

QuadCoverage RowCoverage::of(const AlphaBlocks& blocks, int row, int first, int last, bool premultiplied) {
    const int blockRow = row / AlphaBlocks::kBlock;
    // Neither the blocks nor premultiplied is compared, so one RowCoverage must stay with one
    // picture. The initial block row of -1 forces a judgement on the first call.
    if (blockRow != m_blockRow || first != m_first || last != m_last) {
        m_blockRow = blockRow;
        m_first = first;
        m_last = last;
        m_shows = coverageOfRow(blocks, row, first, last, premultiplied);
    }
    return m_shows;
}

}  // namespace engine
