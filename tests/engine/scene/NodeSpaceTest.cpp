/*
 * Checks the transforms between a node's own space, its parent's and the world, where y points up
 * and positive rotation is clockwise. A node point is taken relative to the anchor, scaled, turned
 * and moved to the node's position, and then goes through the parent in the same way. Results are
 * compared within 1e-4, except for quarter turns, whose matrix entries must be exact.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "support/EngineTest.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

class NodeSpace : public testing_support::EngineTest {};

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

TEST_F(NodeSpace, NodePointsToWorldAndBack) {
    struct Case {
        std::string name;
        std::function<void(Node& parent, Node& node)> setUp;
        Vec2 nodePoint;
        Vec2 world;
    };
    const float c30 = std::cos(30 * 3.14159265f / 180);
    // A clockwise turn by 90 degrees takes (x, y) to (y, -x), hence (1, 0) to (0, -1). By 30
    // degrees, (10, 0) goes to (10 * cos 30, -10 * sin 30), whose y is -5.
    const std::vector<Case> cases = {
        {"position only", [](Node&, Node& n) { n.setPosition(10, 20); }, {1, 1}, {11, 21}},
        {"centred anchor",
         [](Node&, Node& n) {
             n.setContentSize(Size(100, 50));
             n.setAnchorPoint(Vec2(0.5f, 0.5f));
             n.setPosition(200, 100);
         },
         {0, 0}, {150, 75}},
        {"scaled about the anchor",
         [](Node&, Node& n) {
             // The anchor is the fixed point of the scaling: the corner lies (50, 25) from it,
             // doubled to (100, 50), so it lands at (200 - 100, 100 - 50).
             n.setContentSize(Size(100, 50));
             n.setAnchorPoint(Vec2(0.5f, 0.5f));
             n.setPosition(200, 100);
             n.setScale(2);
         },
         {0, 0}, {100, 50}},
        {"x and y scales apart", [](Node&, Node& n) { n.setScaleX(-1); n.setScaleY(3); }, {2, 2}, {-2, 6}},
        {"a quarter turn is clockwise", [](Node&, Node& n) { n.setRotation(90); }, {1, 0}, {0, -1}},
        {"turned about a centred anchor",
         [](Node&, Node& n) {
             // The far corner lies (50, 25) from the anchor; the turn makes that (25, -50), which
             // added to (200, 100) gives (225, 50).
             n.setContentSize(Size(100, 50));
             n.setAnchorPoint(Vec2(0.5f, 0.5f));
             n.setPosition(200, 100);
             n.setRotation(90);
         },
         {100, 50}, {225, 50}},
        {"thirty degrees", [](Node&, Node& n) { n.setRotation(30); }, {10, 0}, {10 * c30, -5}},
        {"inside a scaled parent",
         [](Node& p, Node& n) {
             // The node's own position is scaled by the parent too: (1 + 10) * 2 = 22 in both
             // directions, then 100 is added to x.
             p.setPosition(100, 0);
             p.setScale(2);
             n.setPosition(10, 10);
         },
         {1, 1}, {122, 22}},
        {"pivot-only anchor places the corner",
         [](Node&, Node& n) {
             // The position now places the corner, at (10, 10), and the anchor serves only as the
             // centre of scaling, at (60, 35). Doubling the distance gives (60 - 100, 35 - 50) =
             // (-40, -15).
             n.setContentSize(Size(100, 50));
             n.setAnchorPoint(Vec2(0.5f, 0.5f));
             n.setAnchorPivotOnly(true);
             n.setPosition(10, 10);
             n.setScale(2);
         },
         {0, 0}, {-40, -15}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        Node* node = Node::create();
        parent->addChild(node);
        c.setUp(*parent, *node);
        expectNear(node->convertToWorldSpace(c.nodePoint), c.world, c.name + " to world");
        expectNear(node->convertToNodeSpace(c.world), c.nodePoint, c.name + " to node");
    }
}

TEST_F(NodeSpace, AnchorRelativeFormsMeasureFromTheAnchor) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setScale(2);
    // The AR forms take offsets from the anchor, which sits at the node's position, and the scale
    // still applies: (5, -5) becomes (10, -10), so the world point is (110, 90).
    expectNear(node->convertToWorldSpaceAR(Vec2(0, 0)), {100, 100}, "anchor to world");
    expectNear(node->convertToWorldSpaceAR(Vec2(5, -5)), {110, 90}, "offset to world");
    expectNear(node->convertToNodeSpaceAR(Vec2(110, 90)), {5, -5}, "back");
    EXPECT_EQ(node->anchorPointInPoints(), Vec2(20, 10));
}

TEST_F(NodeSpace, BoundingBoxIsTheTransformedContentInTheParent) {
    struct Case {
        std::string name;
        float rotation;
        float scale;
        Vec2 anchor;
        Rect expected;
    };
    // The box is upright and its origin is the lowest corner. After the quarter turn the 100 wide
    // content hangs down from y = 10 to -90, and width and height change places.
    const std::vector<Case> cases = {
        {"plain", 0, 1, {0, 0}, {10, 10, 100, 50}},
        {"centred and halved", 0, 0.5f, {0.5f, 0.5f}, {-15, -2.5f, 50, 25}},
        {"quarter turn", 90, 1, {0, 0}, {10, -90, 50, 100}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(10, 10);
        node->setAnchorPoint(c.anchor);
        node->setRotation(c.rotation);
        node->setScale(c.scale);
        const Rect box = node->boundingBox();
        expectNear(box.origin, c.expected.origin, c.name + " origin");
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-4) << c.name;
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-4) << c.name;
    }
}

TEST_F(NodeSpace, QuarterTurnsAreExact) {
    Node* node = Node::create();
    for (const float degrees : {90.0f, 180.0f, 270.0f, -90.0f, 450.0f}) {
        node->setRotation(degrees);
        const engine::AffineTransform t = node->nodeToParentTransform();
        // Compared without tolerance, since a sine or cosine taken from rounded radians would
        // leave a tiny remainder instead of 0. Angles below 0 and above 360 must be exact as well.
        for (const float v : {t.a, t.b, t.c, t.d}) {
            EXPECT_TRUE(v == 0 || v == 1 || v == -1) << degrees << ": " << v;
        }
    }
}

}  // namespace
