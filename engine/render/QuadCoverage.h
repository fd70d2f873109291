#pragma once

#include "engine/base/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/QuadSource.h"

namespace engine {

// What a quad shows of its texture, judged by the texture's alpha blocks
// over the quad's part of the picture and one texel around it (which smooth
// filtering reads): nothing at all, so that it can be skipped; opaque
// throughout under an opaque tint, so that it can be drawn without
// blending; or a mix. Pictures without a texture, and the opaque blend
// (which writes even clear texels), are a mix.
enum class QuadCoverage { Mixed, Clear, Opaque };

QuadCoverage coverageOf(const QuadSource& source, Color4B tint, BlendMode blend);

class AlphaBlocks;

// The same for the columns [first, last] of one row of a picture, alpha
// blended under a white tint: exactly those texels (no filtering here).
QuadCoverage coverageOfRow(const AlphaBlocks& blocks, int row, int first, int last, bool premultiplied);

// The same, judged once for all the rows of one row of blocks that read
// the same columns, as every row of an upright quad does. One a thread.
class RowCoverage {
public:
    QuadCoverage of(const AlphaBlocks& blocks, int row, int first, int last, bool premultiplied);

private:
    int m_blockRow = -1;
    int m_first = 0;
    int m_last = -1;
    QuadCoverage m_shows = QuadCoverage::Mixed;
};

}  // namespace engine
