#include "engine/scene/NodeVisitor.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

class FunctionVisitor : public NodeVisitor {
public:
    explicit FunctionVisitor(const std::function<void(Node&, const AffineTransform&)>& visit) : m_visit(visit) {}
    void visit(Node& node, const AffineTransform& world) override { m_visit(node, world); }

private:
    const std::function<void(Node&, const AffineTransform&)>& m_visit;
};

}  // namespace

bool NodeVisitor::enter(Node&, const AffineTransform&) {
    return true;
}

void NodeVisitor::leave(Node&) {}

void walkDrawOrder(Node& root, NodeVisitor& visitor, const AffineTransform& parentWorld) {
    if (!root.isVisible()) {
        return;
    }
    // The visitor may take nodes out of the tree; none dies while walked.
    const RefPtr<Node> hold(&root);
    const AffineTransform world = parentWorld.after(root.nodeToParentTransform());
    if (!visitor.enter(root, world)) {
        return;
    }
    // Indices, read afresh: a visitor that changes the children may make the
    // walk miss or repeat one, never read a freed one.
    const std::vector<Node*>& children = root.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) {
        walkDrawOrder(*children[i], visitor, world);
    }
    visitor.visit(root, world);
    for (; i < children.size(); ++i) {
        walkDrawOrder(*children[i], visitor, world);
    }
    visitor.leave(root);
}

void walkDrawOrder(Node& root, const std::function<void(Node&, const AffineTransform&)>& visit,
                   const AffineTransform& parentWorld) {
    FunctionVisitor visitor(visit);
    walkDrawOrder(root, visitor, parentWorld);
}

}  // namespace engine
