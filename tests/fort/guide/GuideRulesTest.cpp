// The tutorial's arithmetic: the step a start resumes at, the base's facts
// that carry it on, and where the arrow stands for each kind of pointer.
#include <gtest/gtest.h>

#include <set>

#include "fort/guide/GuideRules.h"
#include "fort/guide/GuideSteps.h"

namespace {

using fort::guide_rules::ArrowParent;
using fort::guide_rules::BaseFacts;
using fort::guide_steps::Kind;

// Steps 0 to 29 and the finished mark 999 come back as stored. A negative value starts the
// tutorial at 0, and a value from 30 up finishes it, so 998 and 1000 both give 999.
TEST(GuideRules, AStoredStepOutsideTheTutorialStartsItOrFinishesIt) {
    const struct {
        int stored;
        int step;
    } cases[] = {{0, 0}, {17, 17}, {29, 29}, {999, 999}, {-1, 0}, {-2147483647, 0}, {30, 999}, {998, 999}, {1000, 999}};
    for (const auto& c : cases) {
        EXPECT_EQ(fort::guide_rules::validStep(c.stored), c.step) << c.stored;
    }
}

// interruptedStep makes a single move and does not follow it further: step 4 with no soldiers
// gives 3, although step 3 with no soldiers gives 1. Steps 0, 16 and 999 have no work to go back
// to and stay as they are.
TEST(GuideRules, WorkCutShortGoesBackToWhereItStarts) {
    const struct {
        int step;
        int space;
        int resumed;
    } cases[] = {
        {1, 20, 2}, {1, 21, 1}, {1, 19, 1},    // the first training is done at exactly 20
        {2, 19, 1}, {3, 0, 1}, {3, 20, 3},     // the first battle needs the soldiers
        {5, 20, 6}, {6, 19, 5}, {7, 19, 5}, {7, 20, 7},
        {14, 19, 13}, {14, 20, 14},
        {4, 20, 3}, {4, 0, 3}, {15, 20, 14},   // a battle cut short, whatever the soldiers
        {0, 20, 0}, {16, 0, 16}, {999, 0, 999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fort::guide_rules::interruptedStep(c.step, c.space), c.resumed) << c.step << " at " << c.space;
    }
}

// advancedStep goes on for as long as the facts cover the step it has reached, so one call can
// pass several steps. The full hero facts take 9 through 10, 11 and 12 to 13, while heroOnly, with
// just the card, ends at 10.
TEST(GuideRules, WhatTheBaseHasDoneCarriesTheStepOn) {
    // The lambdas hold copies of the two sets, since the parameters are gone by the time the rules
    // ask. A set holds a kind once, so workingCount answers 0 or 1.
    const auto base = [](std::set<int> built, std::set<int> working) {
        BaseFacts facts;
        facts.hasBuilding = [built](int id) { return built.count(id) > 0; };
        facts.workingCount = [working](int kind) { return static_cast<int>(working.count(kind)); };
        return facts;
    };
    BaseFacts nothing = base({}, {});
    // The barracks kind is working here as well, yet step 0 goes to 1 and no further: that work
    // does not carry step 1 on.
    BaseFacts barracks = base({30201}, {302});
    // Four buildings and four working kinds carry step 17 on by eight, to 25. Full gold does not
    // add a ninth step to the same call; it moves 25 to 26 only when the call starts at 25.
    BaseFacts resources = base({20501, 20601, 20301, 20401}, {205, 206, 203, 204});
    // A begun upgrade shows as the next id, 20102, while the pointer of step 26 stands over 20101.
    BaseFacts upgraded = base({20102}, {});
    BaseFacts hero = nothing;
    hero.hasHeroCard = true;
    hero.firstHeroLevel = 1;
    hero.bagSize = 2;
    hero.firstHeroSkillExp = 5;
    BaseFacts heroOnly = nothing;
    heroOnly.hasHeroCard = true;
    BaseFacts fullGold = resources;
    fullGold.goldFull = true;
    const struct {
        const char* name;
        int step;
        const BaseFacts& facts;
        int advanced;
    } cases[] = {
        {"a barracks on the map", 0, barracks, 1},
        {"no barracks yet", 0, nothing, 0},
        {"the hero card chain", 9, hero, 13},
        {"a hero card alone", 9, heroOnly, 10},
        {"the resource chain stops before the gold", 17, fullGold, 25},
        {"full gold counts at the next start", 25, fullGold, 26},
        {"the town hall's upgrade begun", 26, upgraded, 27},
        {"a later step", 27, resources, 27},
        {"the finished tutorial", 999, hero, 999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fort::guide_rules::advancedStep(c.step, c.facts), c.advanced) << c.name;
    }
}

TEST(GuideRules, TheArrowStandsByItsButtonForEachKindOfPointer) {
    // The button's corner is off zero so that the two frames give different numbers. As a child of
    // the button, a centred arrow has x = (100 - 60) / 2 = 20; in the button's parent it is 15 +
    // 20 = 35. At scale 0.6 the arrow is 36 wide, hence (100 - 36) / 2 = 32.
    const engine::Rect button(engine::Vec2(15, 20), engine::Size(100, 40));
    const engine::Size arrow(60, 80);
    const struct {
        Kind kind;
        ArrowParent parent;
        engine::Vec2 at;
        float scaleX, scaleY, rotation;
        bool sideways;
    } cases[] = {
        {Kind::Arrow, ArrowParent::Button, {20, 40}, 1, 1, 0, false},
        {Kind::SmallArrow, ArrowParent::Button, {32, 40}, 0.6f, 0.6f, 0, false},
        {Kind::Cell, ArrowParent::Cell, {35, -40}, 1, 1, 0, false},
        {Kind::Row, ArrowParent::ButtonParent, {15, -70}, 1, 1, 0, false},
        {Kind::Under, ArrowParent::ButtonParent, {35, 20}, 1, -1, 0, false},
        {Kind::Sideways, ArrowParent::Button, {100, 60}, 0.5f, 0.5f, 90, true},
        {Kind::Confirm, ArrowParent::Button, {-35, 90}, 1, 1, 0, false},
        {Kind::CloseSideways, ArrowParent::Button, {-20, -20}, 0.6f, 0.6f, 270, true},
        {Kind::SkillMaterial, ArrowParent::Picture, {-115, -180}, 1, 1, 0, false},
        {Kind::Deploy, ArrowParent::BattleHud, {15, 120}, 1, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const fort::guide_rules::ArrowPlacement placed = fort::guide_rules::arrowPlacement(c.kind, button, arrow);
        EXPECT_EQ(placed.parent, c.parent);
        EXPECT_EQ(placed.position, c.at);
        EXPECT_FLOAT_EQ(placed.scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(placed.scaleY, c.scaleY);
        EXPECT_FLOAT_EQ(placed.rotation, c.rotation);
        EXPECT_EQ(placed.sideways, c.sideways);
        EXPECT_FALSE(placed.keepX);
    }
    // Beside the gem button the arrow keeps the x it had.
    const fort::guide_rules::ArrowPlacement gems = fort::guide_rules::arrowPlacement(Kind::GemsSideways, button, arrow);
    // With keepX set the position's x is not meant to be used, so only y is compared.
    EXPECT_TRUE(gems.keepX);
    EXPECT_FLOAT_EQ(gems.position.y, -20);
    EXPECT_FLOAT_EQ(gems.rotation, 270);
    EXPECT_TRUE(gems.sideways);
}

TEST(GuideSteps, EveryStepHasItsStartAndThePairsNotListedShowNothing) {
    // kLastStep has to stay below 30, because the pairs below expect no row for (30, 0).
    for (int step = 0; step <= fort::guide_steps::kLastStep; ++step) {
        EXPECT_NE(fort::guide_steps::find(step, 0), nullptr) << "step " << step << " has no sub-step 0";
    }
    // The first element names its type so that the list's type can be deduced; the other braces
    // are converted to it.
    for (const auto& [step, sub] : {std::pair{0, 10}, {0, 20}, {16, 10}, {29, 10}, {29, 20}, {4, 30}, {0, 5}, {30, 0}}) {
        EXPECT_EQ(fort::guide_steps::find(step, sub), nullptr) << step << "," << sub;
    }
    const struct {
        int step, sub;
        Kind kind;
        fort::guide_steps::Target target;
        int index;
    } cases[] = {
        {0, 50, Kind::Cell, fort::guide_steps::Target::ShopCell, 1},
        {8, 30, Kind::Cell, fort::guide_steps::Target::ShopCell, 3},
        {25, 20, Kind::Cell, fort::guide_steps::Target::ShopCell, 2},  // the fill-gold top-up
        {10, 10, Kind::Building, fort::guide_steps::Target::None, 30601},
        {28, 20, Kind::Arrow, fort::guide_steps::Target::ChooserCategory, 4},
        {15, 10, Kind::Deploy, fort::guide_steps::Target::None, 1},
    };
    for (const auto& c : cases) {
        // The meaning of index depends on the row: a place among the shop cells or chooser
        // categories, but a building id for Kind::Building, where 30601 is also what
        // buildingOfStep gives for step 10.
        const fort::guide_steps::Row* const row = fort::guide_steps::find(c.step, c.sub);
        ASSERT_NE(row, nullptr) << c.step << "," << c.sub;
        EXPECT_EQ(row->kind, c.kind);
        EXPECT_EQ(row->target, c.target);
        EXPECT_EQ(row->index, c.index);
    }
    EXPECT_EQ(fort::guide_steps::find(999, 40)->kind, Kind::CheckIn);
}

// The building a deselection points back at: the one the step's map pointer
// stands over, whatever sub-step shows it.
TEST(GuideSteps, EachStepsMapPointerStandsOverItsBuilding) {
    // An id of 0 means that the step has no building to point back at. Several steps may share one
    // building, as 1, 5 and 13 do.
    const struct {
        int step;
        int id;
    } cases[] = {
        {1, 30201}, {5, 30201}, {13, 30201}, {9, 30701}, {10, 30601}, {12, 30601}, {18, 20501},
        {20, 20601}, {22, 20301}, {24, 20401}, {26, 20101}, {0, 0},     {3, 0},     {17, 0},
        {29, 0},    {999, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fort::guide_steps::buildingOfStep(c.step), c.id) << "step " << c.step;
    }
}

}  // namespace
