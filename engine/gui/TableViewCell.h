#pragma once

#include <cstddef>

#include "engine/scene/Node.h"

namespace engine {

// One row (or column) of a table view. The table places it, tells it its
// index and takes it back for reuse when it scrolls out of sight.
class TableViewCell : public Node {
public:
    TableViewCell() = default;
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

    static TableViewCell* create();

    std::size_t index() const { return m_index; }
    void setIndex(std::size_t index) { m_index = index; }
    // Called when the table takes the cell back; the cell keeps its children.
    void reset() { m_index = kNoIndex; }

private:
    std::size_t m_index = kNoIndex;
};

}  // namespace engine
