#pragma once

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace fort {

class PlayerScene;

// The two background images under the grid, on a plain node at the bottom
// of the world layer.
class SceneBgr {
public:
    // Hangs the node on the scene's world layer at z 0; a second call
    // builds a new node (the old one left with its world layer).
    void init(PlayerScene& scene);

    engine::Node* node() const { return m_node.get(); }
    engine::Sprite* left() const { return m_left; }
    engine::Sprite* right() const { return m_right; }

private:
    engine::RefPtr<engine::Node> m_node;
    // Children of the node; the node keeps them.
    engine::Sprite* m_left = nullptr;
    engine::Sprite* m_right = nullptr;
};

}  // namespace fort
