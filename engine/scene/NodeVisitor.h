#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// A walk of a tree in drawing order, shared by the renderer and hit tests:
// for each visible node, its children of negative z (in order), then the node
// itself, then its other children. Hidden nodes are skipped with their whole
// subtree. Each node comes with its world transform, the product of the
// transforms from the root down (the root's own included).
class NodeVisitor {
public:
    virtual ~NodeVisitor() = default;

    // Before anything of the node; false skips the node and its subtree.
    virtual bool enter(Node& node, const AffineTransform& world);
    // The node's own turn.
    virtual void visit(Node& node, const AffineTransform& world) = 0;
    // After the node's subtree (only for nodes that were entered).
    virtual void leave(Node& node);
};

// Walks the tree under root; `parentWorld` is what stands above the root.
void walkDrawOrder(Node& root, NodeVisitor& visitor, const AffineTransform& parentWorld = AffineTransform());
void walkDrawOrder(Node& root, const std::function<void(Node&, const AffineTransform&)>& visit,
                   const AffineTransform& parentWorld = AffineTransform());

}  // namespace engine
