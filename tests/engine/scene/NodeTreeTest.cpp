/*
 * Checks how a node keeps its children: ordered by z and then by arrival, found by tag, retained
 * while attached, and refused when adding them would break the tree. The tests give children
 * integer tags and compare the order read back through tagsOf() with a list written out or kept by
 * a simple model. Lifetimes are followed with weak pointers and drain(), which gives up the
 * references the autorelease pool still holds. A node from Node::create() therefore outlives a
 * drain only if something else has retained it, such as its parent.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"

namespace {

using engine::Node;

class NodeTree : public testing_support::EngineTest {};

// The caller gets no reference of its own: the node lasts until the pool drains unless a parent
// takes it first.
Node* tagged(int tag) {
    Node* node = Node::create();
    node->setTag(tag);
    return node;
}

std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const Node* child : parent.children()) {
        tags.push_back(child->tag());
    }
    return tags;
}

TEST_F(NodeTree, ChildrenAreOrderedByZThenArrival) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, int>> adds;  // (tag, z) in order of adding
        std::vector<int> expected;
    };
    // In the third case 1 and 3 have z 1, 2 and 4 have z 0. Child 4 arrives last but goes behind 2
    // and ahead of 1, which gives 2, 4, 1, 3.
    const std::vector<Case> cases = {
        {"arrival at equal z", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}},
        {"z first", {{1, 5}, {2, -1}, {3, 0}}, {2, 3, 1}},
        {"later arrival after earlier of same z", {{1, 1}, {2, 0}, {3, 1}, {4, 0}}, {2, 4, 1, 3}},
        {"negative z before zero", {{1, 0}, {2, -2}, {3, -1}, {4, -2}}, {2, 4, 3, 1}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        for (const auto& [tag, z] : c.adds) {
            parent->addChild(tagged(tag), z);
        }
        EXPECT_EQ(tagsOf(*parent), c.expected) << c.name;
    }
}

TEST_F(NodeTree, ReorderMovesAChildToTheEndOfItsNewZ) {
    Node* parent = Node::create();
    for (int tag = 1; tag <= 4; ++tag) {
        parent->addChild(tagged(tag), tag % 2);  // z: 1 0 1 0
    }
    ASSERT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 1, 3}));
    // Child 2 is at z 0 already, yet the call still moves it behind 4, its equal: 2, 4, 1, 3
    // becomes 4, 2, 1, 3.
    parent->reorderChild(parent->childByTag(2), 0);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{4, 2, 1, 3}));
    // Setting z on the child itself must re-sort the parent's list as well, so 3 goes to the
    // front.
    parent->childByTag(3)->setZOrder(-1);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 4, 2, 1}));
    EXPECT_EQ(parent->childByTag(3)->zOrder(), -1);
}

// Reorders slide a child to the end of its new z among the others; removals
// find the child by its z. A plain list, erased from and inserted into, is
// the model both must follow over many random moves.
TEST_F(NodeTree, ReordersAndRemovalsFollowAPlainSortedList) {
    struct Kept {
        int tag;
        int z;
    };
    std::vector<Kept> model;
    // Steps past every entry whose z is not greater, so a newcomer lands last among its equals: z
    // 0 put into 0, 0, 1 goes to index 2.
    const auto insert = [&model](Kept kept) {
        auto place = model.begin();
        while (place != model.end() && place->z <= kept.z) {
            ++place;
        }
        model.insert(place, kept);
    };
    Node* parent = Node::create();
    // A fixed seed repeats the same moves in each run, so a failing move number can be reproduced.
    unsigned state = 12345;
    const auto next = [&state](unsigned below) {
        // Unsigned overflow wraps by definition, and the result comes from the upper bits because
        // the low bits of such a generator repeat quickly. The bound must not be zero; the model
        // holds 40 entries at each pick.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    // Forty children share eight z values, so ties are certain and the arrival rule is really
    // exercised.
    for (int tag = 0; tag < 40; ++tag) {
        const int z = static_cast<int>(next(8));
        parent->addChild(tagged(tag), z);
        insert({tag, z});
    }
    for (int move = 0; move < 2000; ++move) {
        const auto pick = static_cast<std::size_t>(next(static_cast<unsigned>(model.size())));
        // A copy, because the erase below would invalidate a reference into the model.
        const Kept picked = model[pick];
        Node* const child = parent->childByTag(picked.tag);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(pick));
        // Each fiftieth move swaps the child for a new node with the same tag, which keeps the
        // count at 40 and the tags unique for childByTag().
        if (move % 50 == 49) {
            parent->removeChild(child, true);
            const int z = static_cast<int>(next(8));
            parent->addChild(tagged(picked.tag), z);
            insert({picked.tag, z});
        } else {
            // Mostly small steps, as a walking unit makes, and some to the same z.
            const int z = picked.z + static_cast<int>(next(5)) - 2;
            // The step is between -2 and 2, so z may wander out of the starting range 0 to 7 and
            // below zero. A step of 0 still sends the child behind its equals.
            parent->reorderChild(child, z);
            insert({picked.tag, z});
        }
        std::vector<int> expected;
        for (const Kept& kept : model) {
            expected.push_back(kept.tag);
        }
        // Stops at the first difference, since after it each later comparison would fail too.
        ASSERT_EQ(tagsOf(*parent), expected) << "after move " << move;
    }
}

TEST_F(NodeTree, TagLookupAndRemoval) {
    Node* parent = Node::create();
    Node* first = tagged(7);
    parent->addChild(first);
    parent->addChild(tagged(7), 0);
    parent->addChild(Node::create(), 0, 9);
    EXPECT_EQ(parent->childByTag(7), first);
    EXPECT_EQ(parent->childByTag(9)->tag(), 9);
    EXPECT_EQ(parent->childByTag(8), nullptr);

    // Two children carry tag 7; only the one the lookup finds first goes, so three children become
    // two.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->childCount(), 2u);
    EXPECT_NE(parent->childByTag(7), first);
    // Still readable after removal, because the pool has not been drained and holds it.
    EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(NodeTree, ParentRetainsChildrenAndReleasesThemOnRemoval) {
    engine::WeakPtr<Node> weak;
    Node* parent = Node::create();
    // Without this the drain below would destroy the parent along with its child.
    parent->retain();
    {
        Node* child = Node::create();
        weak = child;
        parent->addChild(child);
        // Takes the pool's reference away, so from here the parent alone keeps the child alive.
        drain();
    }
    ASSERT_TRUE(weak);
    EXPECT_EQ(weak->parent(), parent);
    // Drops the last reference, so the weak pointer must be empty as soon as the call returns.
    parent->removeChild(weak.get());
    EXPECT_FALSE(weak);

    Node* other = Node::create();
    weak = other;
    parent->addChild(other);
    drain();
    parent->release();  // the parent dies and takes its child with it
    EXPECT_FALSE(weak);
}

TEST_F(NodeTree, RefusesChildrenThatWouldBreakTheTree) {
    testing_support::LogCapture log;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);

    // c already hangs below a through b, so this would close the loop a, b, c, a.
    c->addChild(a);     // a cycle
    a->addChild(a);     // itself
    Node* other = Node::create();
    other->addChild(c);  // already has a parent
    a->addChild(nullptr);

    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(other->childCount(), 0u);
    // One line for each of the four refused calls; the two valid additions log nothing.
    EXPECT_EQ(log.lines().size(), 4u) << log.text();
}

TEST_F(NodeTree, RemoveAllChildrenKeepsOnlyThoseAddedMeanwhile) {
    // A child that, when it leaves the stage, gives its parent a new child.
    class Spawner : public Node {
    public:
        // The parent is still set at this point, so the new sibling is added while
        // removeAllChildren() is at work.
        void onExit() override {
            Node::onExit();
            if (Node* p = parent()) {
                p->addChild(tagged(99));
            }
        }
    };
    Node* parent = Node::create();
    // Puts the parent on stage by hand, so that removing a child calls its onExit(). The call at
    // the end balances it.
    parent->onEnter();
    auto* spawner = new Spawner();
    spawner->autorelease();
    parent->addChild(spawner);
    parent->addChild(tagged(1));
    parent->removeAllChildren();
    // Only the children present at the start are taken. A loop that ran until the list was empty
    // would remove 99 as well.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{99}));
    EXPECT_EQ(spawner->parent(), nullptr);
    parent->onExit();
}

}  // namespace
