/*
 * Tests the effect table and the effect manager that plays from it. The AniObjTable tests load
 * comma-separated text into a fresh table, then look rows up by name and read the captured log for
 * the reason a row was refused. The AniTest ones ask the fixture's manager for effects on a node,
 * start them, move time on by ticks and count what is still live. A new object does not play until
 * start() is called, and it stays listed until it is released, deleted or cleaned up.
 */
#include <gtest/gtest.h>

#include <string>

#include "AniFixture.h"
#include "lumen/anim/AniObjRow.h"
#include "lumen/anim/AniObj_Normal.h"
#include "support/LogCapture.h"

namespace {

using anim_fixture::AniTest;

// The rows below are positional: four text columns, then seven numbers. The number columns count
// from 1 but intParam from 0, so int_param4 is intParam[3].
const std::string kHeader =
    "name,type,str_param1,str_param2,int_param1,int_param2,int_param3,int_param4,int_param5,int_param6,int_param7\n";

void parse(lumen::AniObjMgr& table, const std::string& text) {
    table.reloadFromMem(text.data(), text.size());
}

// The second "fx" row differs in type, prefix and numbers, so the checks show that none of it
// leaks into the first. "Flash" with a capital is no known type word: the row still loads, as
// normal, and the word is logged.
TEST(AniObjTable, TypeWordsAreExactAndTheFirstRowOfANameWins) {
    lumen::AniObjMgr table;
    testing_support::LogCapture log;
    parse(table, kHeader +
                     "fx,flash,a,,2,100,100,250,,,\n"
                     "fx,normal,b,,3,100,100,,,,\n"
                     "caps,Flash,a,,2,100,100,250,,,\n"
                     "text,flyingfont2,,,800,60,,,,,\n"
                     "lenient,normal,a,,2x,1e3,abc,,,,\n");
    // Stops the test on a missing row, because the next lines read through the pointer.
    ASSERT_NE(table.findRow("fx"), nullptr);
    EXPECT_EQ(table.findRow("fx")->type, lumen::kAniFlash);
    EXPECT_EQ(table.findRow("fx")->strParam1, "a");
    EXPECT_EQ(table.findRow("fx")->intParam[3], 250);
    EXPECT_EQ(table.findRow("caps")->type, lumen::kAniNormal);
    EXPECT_TRUE(log.contains("Flash")) << log.text();
    EXPECT_EQ(table.findRow("text")->type, lumen::kAniFlyingFont2);
    // Numbers read like the C library's decimal prefix.
    const auto* lenient = table.findRow("lenient");
    ASSERT_NE(lenient, nullptr);
    EXPECT_EQ(lenient->intParam[0], 2);
    // Reading stops at the first character that is no digit, so "1e3" gives 1 and not 1000, and
    // "abc" gives 0.
    EXPECT_EQ(lenient->intParam[1], 1);
    EXPECT_EQ(lenient->intParam[2], 0);
}

// A "down" row has two frame sequences, so its second count (int_param3) and second prefix
// (str_param2) are checked like the first ones. "flyingfont" needs a name in str_param1, while
// "flyingfont2" loads without one, as the "text" row above does.
TEST(AniObjTable, RowsThatCannotPlayAreRefusedWithTheirReason) {
    struct Case {
        const char* row;
        const char* reason;
    };
    const Case cases[] = {
        {"r,normal,a,,0,100,100,,,,", "frame count"},
        {"r,normal,a,,1000,100,100,,,,", "frame count"},
        {"r,normal,a,,-3,100,100,,,,", "frame count"},
        {"r,normal,,,2,100,100,,,,", "no frame prefix"},
        {"r,normal,a,,2,-100,100,,,,", "negative frame delay"},
        {"r,flash,a,,2,100,100,-1,,,", "negative pulse period"},
        {"r,down,a,b,2,100,0,100,50,500,30", "frame count"},
        {"r,down,a,,2,100,2,100,50,500,30", "no frame prefix"},
        {"r,down,a,b,2,100,2,100,50,-5,30", "negative fall time"},
        {"r,waitfadeout,img,,100,-1,100,,,,", "negative wait"},
        {"r,waitfadeout,,,100,100,100,,,,", "no image name"},
        {"r,flyingfont,,,500,40,,,,,", "no image-font name"},
        {"r,flyingfont2,,,-500,40,,,,,", "negative flight time"},
    };
    for (const Case& c : cases) {
        // Table and log are new for each case, so neither a row nor a reason can be left over from
        // the case before.
        lumen::AniObjMgr table;
        testing_support::LogCapture log;
        parse(table, kHeader + c.row + "\n");
        EXPECT_EQ(table.findRow("r"), nullptr) << c.row;
        EXPECT_TRUE(log.contains(c.reason)) << c.row << "\n" << log.text();
    }
}

// A refused reload leaves the earlier rows in place, so "kept" is still found. The log names a
// column that is absent.
TEST(AniObjTable, ATableWithoutAllElevenColumnsIsRefused) {
    lumen::AniObjMgr table;
    parse(table, kHeader + "kept,normal,a,,2,100,100,,,,\n");
    testing_support::LogCapture log;
    parse(table, "name,type,str_param1,str_param2,int_param1,int_param2\nnew,normal,a,,2,100\n");
    EXPECT_EQ(table.findRow("new"), nullptr);
    EXPECT_NE(table.findRow("kept"), nullptr);
    EXPECT_TRUE(log.contains("int_param3")) << log.text();
}

TEST_F(AniTest, NewAniObjNeedsANodeAndAKnownName) {
    EXPECT_EQ(effects.newAniObj(nullptr, "once", false, false, -1, 0, false, nullptr, false), nullptr);
    EXPECT_EQ(make("unknown"), nullptr);
    EXPECT_EQ(effects.liveCount(), 0u);

    // After the name come release when finished, looping, time limit, z-order and running on the
    // manager's own clock; the last argument forces a new object.
    lumen::AniObj* object = effects.newAniObj(layer, "once", true, false, 2.5f, 7, false, nullptr, false);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getParent(), layer);
    EXPECT_EQ(object->name(), "once");
    EXPECT_TRUE(object->isReleaseWhenFinished());
    EXPECT_FLOAT_EQ(object->timeLimit(), 2.5f);
    EXPECT_EQ(dynamic_cast<lumen::AniObj_Normal*>(object)->sprite()->zOrder(), 7);
}

// A positive limit is added to a positive one (5 + 5 = 10) but replaces -1, giving 5 and not 4. A
// second limit of 0 or -1 leaves the first as it is.
TEST_F(AniTest, ALoopingRequestOnTheSameNodeExtendsTheRunningOne) {
    struct Case {
        float firstLimit;
        float secondLimit;
        float merged;
    };
    for (const Case c : {Case{-1, 5, 5}, Case{5, 5, 10}, Case{5, 0, 5}, Case{5, -1, 5}}) {
        lumen::AniObj* first = make("once", true, true, c.firstLimit);
        lumen::AniObj* second = make("once", false, true, c.secondLimit);
        EXPECT_EQ(second, first);
        EXPECT_FLOAT_EQ(first->timeLimit(), c.merged) << c.firstLimit << " + " << c.secondLimit;
        EXPECT_TRUE(first->isReleaseWhenFinished());  // the other arguments are ignored
        EXPECT_EQ(effects.liveCount(), 1u);
        // Empties the manager, since otherwise the next case would extend this object instead of
        // making its own.
        effects.cleanup();
    }
}

TEST_F(AniTest, ForceNewOneShotsAndOtherNodesMakeNewObjects) {
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    // Made first on purpose: the search by name further down returns the earliest match in the
    // list.
    lumen::AniObj* looping = make("once", true, true, 5);
    EXPECT_NE(effects.newAniObj(layer, "once", true, true, 5, 0, false, nullptr, true), looping);
    EXPECT_NE(make("once"), looping);
    EXPECT_NE(make("once", true, true, 5, other), looping);
    EXPECT_EQ(effects.liveCount(), 4u);
    EXPECT_EQ(effects.findAniObj(layer, "once"), looping);  // the first in list order
    EXPECT_EQ(effects.findAniObj(layer, "pulse"), nullptr);
}

TEST_F(AniTest, ReleaseAllAniDropsEverythingOnOneNodeOnly) {
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    lumen::AniObj* started = make("once");
    started->start();
    make("pulse", false, true);
    lumen::AniObj* finished = make("once");
    finished->start();
    // Four ticks make 0.5 s, past the 0.375 s that "once" plays. The node then holds played-out
    // objects beside a looping one that was never started, and the release must take both kinds.
    for (int i = 0; i < 4; ++i) {
        tick(0.125f);
    }
    EXPECT_TRUE(finished->isFinish());
    make("once", false, false, -1, other);

    effects.releaseAllAni(layer);
    EXPECT_EQ(effects.liveCount(), 1u);
    EXPECT_EQ(layer->childCount(), 0u);  // their sprites left the node
    EXPECT_EQ(other->childCount(), 1u);

    effects.cleanup();
    EXPECT_EQ(effects.liveCount(), 0u);
    EXPECT_EQ(other->childCount(), 0u);
    // Time moves on once more with nothing live, so a leftover reference to a dropped object would
    // be used here.
    tick(0.125f);
}

// Both the node and the object have to match. The manager must find the pointer in its list before
// using it, because the last call passes an object that is already dropped.
TEST_F(AniTest, DelAniDropsOnlyAnObjectOfThatNode) {
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    lumen::AniObj* guard = make("once");
    effects.delAni(other, guard);
    EXPECT_EQ(effects.liveCount(), 1u);
    effects.delAni(layer, guard);
    EXPECT_EQ(effects.liveCount(), 0u);
    effects.delAni(layer, guard);  // no longer listed: nothing happens
}

TEST_F(AniTest, FinishedObjectsStayUnlessReleasedWhenFinished) {
    lumen::AniObj* kept = make("once", false);
    lumen::AniObj* released = make("once", true);
    kept->start();
    released->start();
    // Three ticks of 0.125 s are exactly the length of "once"; the fraction is exact in binary, so
    // no rounding moves the end to a later tick. After the loop `released` must not be touched.
    for (int i = 0; i < 3; ++i) {
        tick(0.125f);
    }
    EXPECT_EQ(effects.liveCount(), 1u);
    EXPECT_EQ(effects.findAniObj(layer, "once"), kept);
    EXPECT_TRUE(kept->isFinish());
}

TEST_F(AniTest, SpeedUpEffectsRunOnTheManagersClock) {
    lumen::AniObj* fast = effects.newAniObj(layer, "once", true, false, -1, 0, true, nullptr, false);
    auto* normal = dynamic_cast<lumen::AniObj_Normal*>(fast);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->sprite()->actionManager(), effects.speedUpManager());
    effects.speedUpManager()->setSpeed(2);
    fast->start();
    // 0.375 s of frames at twice the pace, advanced by the effects alone.
    effects.onIdle(0.0625f);
    effects.onIdle(0.0625f);
    // Two calls give 0.125 s, doubled to 0.25 s, so the effect still plays. The third brings the
    // doubled time to 0.375 s, and the object goes because it was made to be released when
    // finished.
    EXPECT_EQ(effects.liveCount(), 1u);
    effects.onIdle(0.0625f);
    EXPECT_EQ(effects.liveCount(), 0u);
}

}  // namespace
