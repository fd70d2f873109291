#pragma once

namespace lumen {

// The cell to give up for a new glyph of w x h when the atlas is full: among
// the cells of exactly that size, the least recently used, the first in the
// map's order on a tie. Cells is an ordered map whose values have w, h and
// lastUse. end() when no cell has that size.
template <class Cells>
typename Cells::iterator leastRecentlyUsedOfSize(Cells& cells, int w, int h) {
    auto chosen = cells.end();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if (it->second.w != w || it->second.h != h) {
            continue;
        }
        if (chosen == cells.end() || it->second.lastUse < chosen->second.lastUse) {
            chosen = it;
        }
    }
    return chosen;
}

}  // namespace lumen
