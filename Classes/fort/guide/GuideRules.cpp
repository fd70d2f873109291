/*
 * Works out numbers for the tutorial and touches no scene. A stored step can be clamped to a
 * usable one, sent back to the start of interrupted work, or moved past work the base shows as
 * done; each function takes a step and returns one, so the results can be chained. Arrow placement
 * stands apart from these and turns a pointer kind and two sizes into a parent, a position and a
 * transform. No state is kept between calls.
 */
#include "fort/guide/GuideRules.h"

namespace fort::guide_rules {

namespace {

using guide_steps::Kind;

constexpr int kSoldiersOfStep = 20;  // the soldier space a training step fills

}  // namespace

// Steps 0 to 29 pass unchanged, -1 gives 0, and 30 or more gives 999.
int validStep(int stored) {
    if (stored < 0) {
        return 0;
    }
    if (stored <= guide_steps::kLastStep) {
        return stored;
    }
    return guide_steps::kFinished;
}

int interruptedStep(int step, int soldierSpace) {
    // Exactly 20 counts as trained and less as untrained; above 20 both flags are false, so only
    // steps 4 and 15 still move.
    const bool trained = soldierSpace == kSoldiersOfStep;
    const bool untrained = soldierSpace < kSoldiersOfStep;
    if (step == 1 && trained) {
        return 2;
    }
    if ((step == 2 || step == 3) && untrained) {
        return 1;
    }
    if (step == 5 && trained) {
        return 6;
    }
    if ((step == 6 || step == 7) && untrained) {
        return 5;
    }
    if (step == 14 && untrained) {
        return 13;
    }
    // Steps 4 and 15 go back whatever the soldier space. A call makes one move at most: step 4
    // with no soldiers gives 3, and it takes another call to reach 1.
    if (step == 4) {
        return 3;
    }
    if (step == 15) {
        return 14;
    }
    return step;
}

int advancedStep(int step, const BaseFacts& facts) {
    // An unset callback counts as "no", so a default BaseFacts is usable.
    const auto has = [&](int id) { return facts.hasBuilding && facts.hasBuilding(id); };
    const auto working = [&](int kind) { return facts.workingCount && facts.workingCount(kind) > 0; };
    // Each test once, in this order, on the step the tests before left.
    const struct {
        int from;
        std::function<bool()> done;
    } tests[] = {
        {9, [&] { return facts.hasHeroCard; }},
        {10, [&] { return facts.hasHeroCard && facts.firstHeroLevel > 0; }},
        {11, [&] { return facts.bagSize > 1; }},
        {12, [&] { return facts.hasHeroCard && (facts.firstHeroSkillLevel > 0 || facts.firstHeroSkillExp > 0); }},
        {25, [&] { return facts.goldFull; }},
        {0, [&] { return has(30201); }},
        {17, [&] { return has(20501); }},
        {18, [&] { return working(205); }},
        {19, [&] { return has(20601); }},
        {20, [&] { return working(206); }},
        {21, [&] { return has(20301); }},
        {22, [&] { return working(203); }},
        {23, [&] { return has(20401); }},
        {24, [&] { return working(204); }},
        {26, [&] { return has(20102); }},
    };
    for (const auto& test : tests) {
        if (step == test.from && test.done()) {
            step = test.from + 1;
        }
    }
    return step;
}

ArrowPlacement arrowPlacement(Kind kind, const engine::Rect& button, engine::Size arrow) {
    const float bx = button.origin.x;
    const float by = button.origin.y;
    const float bw = button.size.width;
    const float bh = button.size.height;
    // Starts on the button itself, where offsets count from the button's own corner; cases that
    // choose another parent add bx and by instead.
    ArrowPlacement placed;
    switch (kind) {
        case Kind::Arrow:
            placed.position = engine::Vec2((bw - arrow.width) / 2, bh);
            break;
        case Kind::SmallArrow:
            placed.scaleX = placed.scaleY = 0.6f;
            // The width is scaled too, or the arrow would sit off centre: a button 100 wide and an
            // arrow 60 wide give (100 - 36) / 2 = 32.
            placed.position = engine::Vec2((bw - 0.6f * arrow.width) / 2, bh);
            break;
        case Kind::Cell:
            placed.parent = ArrowParent::Cell;
            placed.position = engine::Vec2(bx + (bw - arrow.width) / 2, by + bh - 100);
            break;
        case Kind::Row:
            placed.parent = ArrowParent::ButtonParent;
            placed.position = engine::Vec2(bx, by + bh - 130);
            break;
        case Kind::Under:
            placed.parent = ArrowParent::ButtonParent;
            placed.position = engine::Vec2(bx + (bw - arrow.width) / 2, by);
            // The negative scale flips the arrow, so it points up from the button's lower edge.
            placed.scaleY = -1;
            break;
        case Kind::Sideways:
            placed.position = engine::Vec2(bw, bh + 20);
            placed.rotation = 90;
            placed.scaleX = placed.scaleY = 0.5f;
            placed.sideways = true;
            break;
        case Kind::Confirm:
            placed.position = engine::Vec2(-35, 90);
            break;
        case Kind::GemsSideways:
            placed.position = engine::Vec2(0, -20);
            // The zero x above is only a filler, since the arrow keeps its own.
            placed.keepX = true;
            placed.rotation = 270;
            placed.scaleX = placed.scaleY = 0.6f;
            placed.sideways = true;
            break;
        case Kind::CloseSideways:
            placed.position = engine::Vec2(-20, -20);
            placed.rotation = 270;
            placed.scaleX = placed.scaleY = 0.6f;
            placed.sideways = true;
            break;
        case Kind::SkillMaterial:
            placed.parent = ArrowParent::Picture;
            placed.position = engine::Vec2(bx - 130, by - 200);
            break;
        case Kind::Deploy:
            placed.parent = ArrowParent::BattleHud;
            placed.position = engine::Vec2(bx, by + 100);
            break;
        // These kinds place no arrow on a button, so the default placement is returned.
        case Kind::Text:
        case Kind::Building:
        case Kind::Hold:
        case Kind::CheckIn:
            break;
    }
    return placed;
}

}  // namespace fort::guide_rules
