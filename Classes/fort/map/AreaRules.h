#pragma once

namespace fort {

// Two free-area (or wall-group) labels name one area. -1 marks a cell that
// belongs to no area, so two such cells are never in the same one.
inline bool isSameArea(int labelA, int labelB) {
    return labelA > 0 && labelA == labelB;
}

}  // namespace fort
