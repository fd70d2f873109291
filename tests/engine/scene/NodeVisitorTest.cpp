/*
 * Checks the walk that visits a scene in drawing order: children with negative z, then the node
 * itself, then its other children, with hidden subtrees left out. Recorder notes the tags passed
 * to its three callbacks, so each phase can be compared as a list. Other tests pass a plain
 * function to read world transforms or to change the tree during the walk.
 */
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/NodeVisitor.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class NodeWalk : public testing_support::EngineTest {};

// Takes the tag before z, while addChild() takes z before the tag.
Node* named(Node* parent, int tag, int z) {
    Node* node = Node::create();
    parent->addChild(node, z, tag);
    return node;
}

// Tags: the root 0; children by z: 1 (-2), 2 (-1, with 21 at -1 and 22 at 1),
// 3 (0, hidden, with 31), 4 (3, with 41).
struct Tree {
    Node* root = Node::create();
    Node* hidden;
    Node* last;
    Tree() {
        // Children are added out of z order on purpose, so a walk by arrival would give a
        // different result.
        named(root, 4, 3);
        named(root, 1, -2);
        Node* two = named(root, 2, -1);
        named(two, 22, 1);
        named(two, 21, -1);
        hidden = named(root, 3, 0);
        named(hidden, 31, 0);
        hidden->setVisible(false);
        last = root->childByTag(4);
        named(last, 41, 0);
    }
};

class Recorder : public NodeVisitor {
public:
    bool enter(Node& node, const AffineTransform&) override {
        entered.push_back(node.tag());
        return node.tag() != skip;
    }
    void visit(Node& node, const AffineTransform&) override { visited.push_back(node.tag()); }
    void leave(Node& node) override { left.push_back(node.tag()); }

    // No node in these trees has this tag, so by default nothing is refused.
    int skip = -100;
    std::vector<int> entered, visited, left;
};

TEST_F(NodeWalk, NegativeZFirstThenTheNodeThenTheRestSkippingHiddenSubtrees) {
    Tree tree;
    tree.root->setTag(0);
    Recorder recorder;
    walkDrawOrder(*tree.root, recorder);
    // Within 2, child 21 is at z -1 and comes before it, 22 at z 1 after it. The same rule puts 1
    // and 2 before the root and 4 after it.
    EXPECT_EQ(recorder.visited, (std::vector<int>{1, 21, 2, 22, 0, 4, 41}));
    // A node is left only after its whole subtree, so 22 comes before 2 and the root is last.
    EXPECT_EQ(recorder.left, (std::vector<int>{1, 21, 22, 2, 41, 4, 0}));
}

TEST_F(NodeWalk, RefusingEntrySkipsTheSubtree) {
    Tree tree;
    tree.root->setTag(0);
    Recorder recorder;
    recorder.skip = 2;
    walkDrawOrder(*tree.root, recorder);
    EXPECT_EQ(recorder.visited, (std::vector<int>{1, 0, 4, 41}));
    EXPECT_EQ(recorder.entered, (std::vector<int>{0, 1, 2, 4, 41}));
    // Node 2 was entered but refused, so it gets neither a visit nor a leave.
    EXPECT_EQ(recorder.left, (std::vector<int>{1, 41, 4, 0}));
}

TEST_F(NodeWalk, EachNodeComesWithItsWorldTransform) {
    Node* root = Node::create();
    root->setPosition(100, 0);
    root->setScale(2);
    Node* child = named(root, 1, 0);
    child->setPosition(10, 5);
    std::vector<Vec2> origins;
    walkDrawOrder(*root, [&](Node& node, const AffineTransform& world) {
        origins.push_back(world.apply(Vec2()));
        EXPECT_EQ(world.apply(Vec2(1, 1)), node.nodeToWorldTransform().apply(Vec2(1, 1)));
    });
    // The child's origin is its position scaled by the root and then moved: 10 * 2 + 100 = 120 and
    // 5 * 2 + 0 = 10.
    EXPECT_EQ(origins, (std::vector<Vec2>{{100, 0}, {120, 10}}));
}

TEST_F(NodeWalk, AVisitorMayRemoveTheNodeItVisits) {
    Tree tree;
    int visits = 0;
    walkDrawOrder(*tree.root, [&](Node& node, const AffineTransform&) {
        ++visits;
        // The walk must hold the node itself, or it would go on with a destroyed one.
        node.removeFromParent();  // the last reference of every child
    });
    EXPECT_GT(visits, 0);
    EXPECT_LT(tree.root->childCount(), 4u);
}

}  // namespace
