/*
 * Exercises the world node in a running engine: centring, scrolling, zooming about the centre or a
 * pinch point, and springing back to normal scale. Each test moves the one node made by the
 * fixture and reads its position, scale and centre back. Positions are window coordinates of the
 * node's origin, so moving the view towards larger world coordinates makes them more negative.
 */
#include <gtest/gtest.h>

#include "lumen/world/WorldSceneNode.h"
#include "support/EngineTest.h"

namespace {

class WorldSceneNodeTest : public testing_support::EngineTest {
protected:
    WorldSceneNodeTest() {
        // The expected positions below all assume this window, whose centre is (480, 320).
        director().setWindowSize({960, 640});
        world = lumen::WorldSceneNode::create(262, 459, 5120, 4096);
    }

    lumen::WorldSceneNode* world = nullptr;
};

// Allows for float rounding, which grows when a position is divided or multiplied by the scale.
void expectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-2) << "y";
}

TEST_F(WorldSceneNodeTest, StartsAtTheOriginWithNormalScale) {
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->position(), engine::Vec2(0, 0));
    EXPECT_EQ(world->anchorPoint(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(world->scale(), 1.0f);
    EXPECT_FALSE(world->isSpringBackEnabled());
    // A world without a positive width and height is refused with null.
    EXPECT_EQ(lumen::WorldSceneNode::create(0, 0, 0, 4096), nullptr);
    EXPECT_EQ(lumen::WorldSceneNode::create(0, 0, 5120, -1), nullptr);
}

TEST_F(WorldSceneNodeTest, CentringIsClampedAndReadsBack) {
    // Centring on (0, 0) asks for position (480, 320); x is then cut to its near bound 262, while
    // y is within 459.
    world->chgCenterPos(0, 0);
    EXPECT_EQ(world->position(), engine::Vec2(262, 320));

    // Well inside the bounds: 480 - 1000 = -520 and 320 - 800 = -480, so the centre reads back
    // unchanged.
    world->chgCenterPos(1000, 800);
    EXPECT_EQ(world->position(), engine::Vec2(-520, -480));
    EXPECT_EQ(world->getCenterPos(), engine::Vec2(1000, 800));

    world->chgPos(-10000, 10000);
    EXPECT_EQ(world->position(), engine::Vec2(-3898, 459));
}

TEST_F(WorldSceneNodeTest, ZoomAboutTheCentreKeepsTheCentrePoint) {
    world->chgCenterPos(2000, 1500);
    struct Case {
        float asked;
        float scale;
    };
    for (const Case c : {Case{1.2f, 1.2f}, Case{2.0f, 1.3f}, Case{0.5f, 0.5f}}) {
        world->chgScale(c.asked);
        EXPECT_FLOAT_EQ(world->scale(), c.scale);
        // getCenterPos() is in scaled units, so it is divided by the scale to compare points of
        // the world.
        expectNear(world->getCenterPos() / world->scale(), {2000, 1500});
    }
    // At the covering scale the whole width shows: the clamp moves the centre.
    world->chgScale(0.1f);
    EXPECT_FLOAT_EQ(world->scale(), 0.1875f);
    // Keeping the centre would need x = 480 - 2000 x 0.1875 = 105, but the near bound is 49.125.
    EXPECT_NEAR(world->position().x, 262 * 0.1875f, 1e-3);
}

TEST_F(WorldSceneNodeTest, PinchKeepsTheWorldPointUnderTheFingers) {
    world->chgCenterPos(2000, 1500);
    const engine::Vec2 fingers(300, 200);
    engine::Vec2 point = world->getCenterPosEx(fingers);
    // Kept apart so that the check after the zoom can tell whether point was altered.
    const engine::Vec2 nodePoint = point;  // scale 1
    world->chgScaleEx(1.25f, point, fingers);
    EXPECT_FLOAT_EQ(world->scale(), 1.25f);
    expectNear(point, nodePoint);
    // The world point under the fingers is (1820, 1380), so at 1.25 the node must move to (-1975,
    // -1525) to bring it back to (300, 200).
    expectNear(world->position() + point * world->scale(), fingers);
    EXPECT_EQ(world->pinchPoint(), fingers);
}

TEST_F(WorldSceneNodeTest, SpringBackReturnsToNormalInTenthSteps) {
    world->chgCenterPos(2000, 1500);
    world->chgScale(1.3f);
    EXPECT_FALSE(world->onProcScaleAni(1.0f / 60));  // not enabled
    EXPECT_FLOAT_EQ(world->scale(), 1.3f);

    world->setSpringBackEnabled(true);
    for (const float expected : {1.2f, 1.1f, 1.0f}) {
        EXPECT_TRUE(world->onProcScaleAni(1.0f / 60));
        EXPECT_NEAR(world->scale(), expected, 1e-5);
        expectNear(world->getCenterPos() / world->scale(), {2000, 1500});
    }
    // Compared exactly: the last step must land on 1.0 itself, or the next call would still find
    // something to do.
    EXPECT_EQ(world->scale(), 1.0f);
    EXPECT_FALSE(world->onProcScaleAni(1.0f / 60));
    EXPECT_TRUE(world->isSpringBackEnabled());  // the step leaves the flag alone
}

}  // namespace
