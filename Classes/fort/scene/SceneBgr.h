#pragma once

#include <array>

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}  // namespace engine

namespace fort {

class GroundPiece;
class PlayerScene;

// The map's ground under the grid, on a plain node at the bottom of the
// world layer, drawn twice as large: one picture of 2560 x 2048 in pieces of
// 512 x 512, each on a sheet of its own ("bgr_COLUMN_ROW", its frame
// "magic_bgr_COLUMN_ROW", rows from the picture's top). A piece's sheet is
// decoded when the camera first shows it.
class SceneBgr {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 4;
    static constexpr float kPieceSide = 512;

    // Hangs the node on the scene's world layer at z 0; a second call
    // builds a new node (the old one left with its world layer).
    void init(PlayerScene& scene);

    // Starts decoding, on worker threads, the sheets of the pieces that the
    // window shows now, so the first frame does not decode them one by one.
    void decodeShown() const;

    engine::Node* node() const { return m_node.get(); }
    // Null when its sheet is missing.
    GroundPiece* piece(int column, int row) const { return m_pieces[column * kRows + row]; }

private:
    engine::RefPtr<engine::Node> m_node;
    // Children of the node; the node keeps them.
    std::array<GroundPiece*, kColumns * kRows> m_pieces{};
};

}  // namespace fort
