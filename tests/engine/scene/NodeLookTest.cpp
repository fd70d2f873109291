/*
 * Checks how opacity, colour and visibility pass down a tree of nodes. A node keeps its own value
 * and a displayed one, which is its own multiplied by the parent's displayed value over 255 if the
 * parent cascades, and just its own otherwise. The tests change values, flags and parentage and
 * read the displayed values straight away, with no director step in between.
 */
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "support/EngineTest.h"

namespace {

using engine::Color3B;
using engine::Node;

class NodeLook : public testing_support::EngineTest {};

// A chain parent -> child -> grandchild.
struct Chain {
    // These initialisers run before the constructor body, so the three nodes exist when they are
    // linked. The pointers do not own the nodes.
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    Chain() {
        parent->addChild(child);
        child->addChild(grandchild);
    }
};

TEST_F(NodeLook, OpacityCascadesWhereTheParentPassesItOn) {
    struct Case {
        std::string name;
        int opacity[3];
        bool cascade[2];  // parent's and child's flags
        int displayed[3];
    };
    // With both flags on, the child shows 128 * 128 / 255 = 64 and the grandchild 64 * 128 / 255 =
    // 32: the parent's displayed value goes on, not its own. With only the child's flag on, the
    // parent's 0 stops at the parent and the grandchild shows 200 * 100 / 255 = 78.
    const std::vector<Case> cases = {
        {"no cascade", {128, 128, 128}, {false, false}, {128, 128, 128}},
        {"parent only", {128, 128, 128}, {true, false}, {128, 64, 128}},
        {"both: products truncate", {128, 128, 128}, {true, true}, {128, 64, 32}},
        {"child only", {0, 200, 100}, {false, true}, {0, 200, 78}},
        {"opaque parent changes nothing", {255, 77, 255}, {true, true}, {255, 77, 77}},
    };
    for (const Case& c : cases) {
        const Chain chain;
        chain.parent->setCascadeOpacityEnabled(c.cascade[0]);
        chain.child->setCascadeOpacityEnabled(c.cascade[1]);
        // Set top-down and bottom-up: the displayed values must not depend on the order.
        for (const bool topDown : {true, false}) {
            Node* nodes[3] = {chain.parent, chain.child, chain.grandchild};
            for (int k = 0; k < 3; ++k) {
                const int i = topDown ? k : 2 - k;
                nodes[i]->setOpacity(static_cast<std::uint8_t>(c.opacity[i]));
            }
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(nodes[i]->displayedOpacity(), c.displayed[i]) << c.name << " node " << i;
                EXPECT_EQ(nodes[i]->opacity(), c.opacity[i]) << c.name << " node " << i;
            }
        }
    }
}

TEST_F(NodeLook, ColourCascadesChannelByChannel) {
    const Chain chain;
    chain.parent->setCascadeColorEnabled(true);
    chain.parent->setColor({255, 128, 0});
    chain.child->setColor({128, 255, 255});
    EXPECT_EQ(chain.child->displayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(chain.grandchild->displayedColor(), Color3B(255, 255, 255));  // the child does not pass it on
    // Switching the flag is enough to refresh the nodes below; no colour is set again. The
    // grandchild is white by default, so it shows exactly what its parent shows.
    chain.child->setCascadeColorEnabled(true);
    EXPECT_EQ(chain.grandchild->displayedColor(), Color3B(128, 128, 0));
    chain.parent->setCascadeColorEnabled(false);
    EXPECT_EQ(chain.child->displayedColor(), Color3B(128, 255, 255));
    EXPECT_EQ(chain.grandchild->displayedColor(), Color3B(128, 255, 255));
}

TEST_F(NodeLook, JoiningAndLeavingACascadingParentUpdatesTheDisplayedValues) {
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(51);
    Node* child = Node::create();
    child->setOpacity(255);
    parent->addChild(child);
    EXPECT_EQ(child->displayedOpacity(), 51);
    // Keeps the child alive when the parent lets go of it, so that it can still be read; the
    // release below balances it.
    child->retain();
    parent->removeChild(child);
    EXPECT_EQ(child->displayedOpacity(), 255);
    child->release();
}

TEST_F(NodeLook, VisibleInTreeNeedsEveryAncestorVisible) {
    const Chain chain;
    EXPECT_TRUE(chain.grandchild->isVisibleInTree());
    chain.parent->setVisible(false);
    EXPECT_TRUE(chain.grandchild->isVisible());
    EXPECT_FALSE(chain.grandchild->isVisibleInTree());
    EXPECT_FALSE(chain.child->isVisibleInTree());
    // The other way round: a hidden node does not hide its parent.
    chain.parent->setVisible(true);
    chain.grandchild->setVisible(false);
    EXPECT_TRUE(chain.child->isVisibleInTree());
    EXPECT_FALSE(chain.grandchild->isVisibleInTree());
}

}  // namespace
