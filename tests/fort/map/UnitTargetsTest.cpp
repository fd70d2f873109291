/*
 * Checks the searches by which units pick a target, first on small hand-placed groups and then on
 * random crowds. The searches return an index into the list passed in, or -1 when no unit
 * qualifies, so the order of a list is part of each expectation. AcrossWall loads a walled field
 * whose area labels decide who can reach whom. The last test compares three searches with plain
 * scans written here, which have to give the same index, ties included.
 */
#include "fort/map/UnitTargets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "MapFixture.h"
#include "fort/map/AStar.h"

namespace fort {
namespace {

using test::loadBase;
using test::wallPiece;

// The width of 1 counts in the attack tests, where an enemy's width is added to the attacker's
// reach.
UnitView unitAt(int x, int y) {
    UnitView u;
    u.x = x;
    u.y = y;
    u.centreX = static_cast<float>(x);
    u.centreY = static_cast<float>(y);
    u.width = 1;
    u.unitId = 10101;
    return u;
}

UnitView flier(int x, int y) {
    UnitView u = unitAt(x, y);
    u.flying = true;
    return u;
}

UnitView hero(int x, int y) {
    UnitView u = unitAt(x, y);
    u.hero = true;
    u.unitId = 30101;
    return u;
}

// A tower at (20, 20) with minimum range 3 and maximum 7 accepts attackers
// at whole-cell distances 3 to 14.
TEST(UnitTargets, NearPersonWithinTheDistanceBand) {
    const struct {
        int x, y;
        bool accepted;
    } cases[] = {
        {22, 22, false},  // 2.83 truncates to 2
        {23, 20, true},   // 3
        {34, 20, true},   // 14
        {35, 20, false},  // 15
        {20, 20, false},  // 0
    };
    // Each list holds one unit, so a hit is index 0. The upper bound is twice the maximum passed
    // in: 2 * 7 = 14 still passes and 15 does not.
    for (const auto& c : cases) {
        EXPECT_EQ(c.accepted ? 0 : -1, findNearPerson({unitAt(c.x, c.y)}, 20, 20, 3, 7, PersonKind::kGround, -1))
            << c.x << ',' << c.y;
    }
    EXPECT_EQ(0, findNearPerson({unitAt(20, 20)}, 20, 20, 0, 7, PersonKind::kGround, -1)) << "0 is no minimum";
}

TEST(UnitTargets, NearPersonByKindAndState) {
    UnitView walking = unitAt(5, 0);
    walking.state = 1;
    const std::vector<UnitView> ground = {unitAt(4, 0), walking, hero(6, 0)};
    // The ground unit is nearest at distance 1, the hero is at 2 and the flier at 3, so choosing
    // the flier or the hero shows that kind goes before distance.
    const std::vector<UnitView> mixed = {unitAt(1, 0), flier(3, 0), hero(2, 0)};
    const struct {
        const char* name;
        // A reference, so the lists must be named variables that outlive the table.
        const std::vector<UnitView>& units;
        int kind, state, expected;
    } cases[] = {
        {"ground only", mixed, PersonKind::kGround, -1, 0},
        {"fliers only", mixed, PersonKind::kFlying, -1, 1},
        {"fliers first", mixed, PersonKind::kFlyingFirst, -1, 1},
        {"heroes first", mixed, PersonKind::kHeroesFirst, -1, 2},
        {"no flier: kind 1 finds nothing", ground, PersonKind::kFlying, -1, -1},
        {"no flier: kind 2 takes any", ground, PersonKind::kFlyingFirst, -1, 0},
        {"state filter", ground, PersonKind::kGround, 1, 1},
        {"other kinds take any", mixed, 7, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, findNearPerson(c.units, 0, 0, 0, 999999, c.kind, c.state)) << c.name;
    }
}

TEST(UnitTargets, NearPersonSkipsWhatIsNoTarget) {
    UnitView dead = unitAt(1, 0);
    dead.dead = true;
    UnitView hidden = unitAt(1, 1);
    hidden.hidden = true;
    UnitView onTower = unitAt(0, 1);
    onTower.placement = 1;
    UnitView released = unitAt(1, 0);
    released.placement = 3;
    UnitView atHome = unitAt(2, 0);
    // At distance 2 and listed before the expected unit, which is also at 2, so it would win the
    // tie if its placement were ignored.
    atHome.placement = 2;
    EXPECT_EQ(4, findNearPerson({dead, hidden, onTower, released, atHome, unitAt(0, 2)}, 0, 0, 0, 99, 0, -1));
    EXPECT_EQ(0, findNearPerson({unitAt(3, 0), unitAt(0, 3)}, 0, 0, 0, 99, 0, -1)) << "first listed wins a tie";
}

// A wall of pieces splits a 20 x 10 field at x 9..10: the attacker at
// (7, 5), a defender across the wall at (11, 5), 4 cells away.
struct AcrossWall : ::testing::Test {
    void SetUp() override {
        std::vector<BuildingView> wall;
        // Each piece covers its own row and the one above, so centres at 1, 3, 5, 7 and 9 close
        // rows 0 to 9 and leave two separate areas.
        for (int y = 1; y <= 9; y += 2) {
            wall.push_back(wallPiece(10, y, 5));
        }
        loadBase(astar, 20, 10, wall);
        attacker = unitAt(7, 5);
        attacker.attackRange = 80;  // reach 1 + the enemy's width
    }
    AStar astar;
    UnitView attacker;
};

TEST_F(AcrossWall, MeleeCannotHitAcrossAWallRangedCan) {
    // With the usual width of 1 the reach would be 2 and distance alone would refuse this enemy.
    // The width of 4 leaves the wall as the one reason for the first result.
    UnitView wide = unitAt(11, 5);
    wide.width = 4;  // in reach: 4 <= 1 + 4
    EXPECT_EQ(-1, canAttackEnemy({wide}, attacker, astar, false));
    attacker.shooter = true;
    EXPECT_EQ(0, canAttackEnemy({wide}, attacker, astar, false));
}

TEST_F(AcrossWall, ReachCountsRangeBonusAndWidth) {
    // These enemies stand on the attacker's side of the wall, so distance alone decides.
    EXPECT_EQ(0, canAttackEnemy({unitAt(5, 5)}, attacker, astar, false)) << "2 <= 1 + 1";
    const UnitView near = unitAt(4, 5);
    EXPECT_EQ(-1, canAttackEnemy({near}, attacker, astar, false)) << "3 > 1 + 1";
    attacker.rangeBonus = 1;
    EXPECT_EQ(0, canAttackEnemy({near}, attacker, astar, false)) << "3 <= 1 + 2 + 1";
}

TEST_F(AcrossWall, FliersOnlyForThoseWhoHitAir) {
    // 800 is a reach of ten cells, so the bird one cell away can be refused only for flying.
    attacker.attackRange = 800;
    const UnitView bird = flier(6, 5);
    EXPECT_EQ(-1, canAttackEnemy({bird}, attacker, astar, false));
    EXPECT_EQ(0, canAttackEnemy({bird}, attacker, astar, true));
}

// Distances 3.61 and 3.16: the first stays, because its distance is kept
// as 3 and 3.16 is not below 3.
TEST_F(AcrossWall, NearestIsKeptAsAWholeNumber) {
    attacker.attackRange = 800;
    EXPECT_EQ(0, canAttackEnemy({unitAt(4, 7), unitAt(4, 6)}, attacker, astar, false));
    // The second enemy is exactly 2 cells away, which is below the 3 kept for the first, so it
    // takes over.
    EXPECT_EQ(1, canAttackEnemy({unitAt(4, 7), unitAt(5, 5)}, attacker, astar, false));
}

TEST_F(AcrossWall, FlashEnemyWithinFiveCellsOfTheOwnArea) {
    // A shooter may hit across a wall in canAttackEnemy, yet the flash search still asks for a
    // shared area: the enemy at (11, 5) is only 4 cells away and is refused.
    attacker.shooter = true;
    EXPECT_EQ(-1, findFlashEnemy({unitAt(11, 5)}, attacker, astar, false)) << "across the wall";
    EXPECT_EQ(0, findFlashEnemy({unitAt(3, 2)}, attacker, astar, false)) << "5 cells";
    EXPECT_EQ(-1, findFlashEnemy({unitAt(2, 2)}, attacker, astar, false)) << "5.83 cells";
}

TEST(UnitTargets, HealerTakesTheNearestFriendWhateverItsHitPoints) {
    UnitView healer = unitAt(1, 0);
    healer.unitId = 10801;
    UnitView defender = unitAt(1, 1);
    defender.side = 1;
    UnitView released = unitAt(0, 1);
    released.placement = 3;
    const UnitView friendAtFullHealth = unitAt(3, 0);
    // The first three units are nearer to (0, 0) than either friend, so index 4 shows that they
    // are passed over and that distance 3 beats 5.
    EXPECT_EQ(4, findNearSoldierWithAddHP({healer, defender, released, unitAt(5, 0), friendAtFullHealth}, 0, 0, 0));
    EXPECT_EQ(-1, findNearSoldierWithAddHP({healer}, 0, 0, 0));
}

TEST(UnitTargets, EarlierStandingUnitKeepsTheCell) {
    UnitView walker = unitAt(3, 3);
    walker.state = 1;
    UnitView jumper = unitAt(3, 3);
    jumper.state = 4;
    UnitView dead = unitAt(3, 3);
    dead.dead = true;
    const struct {
        const char* name;
        std::vector<UnitView> units;
        // Index of the unit that asks. A later unit on the same cell does not stop it, which the
        // first two rows show by asking for both members of one pair.
        int self;
        bool canStop;
    } cases[] = {
        {"two on one cell: the first may stop", {unitAt(3, 3), unitAt(3, 3)}, 0, true},
        {"two on one cell: the second may not", {unitAt(3, 3), unitAt(3, 3)}, 1, false},
        {"a walker does not hold the cell", {walker, unitAt(3, 3)}, 1, true},
        {"a jumper does not hold the cell", {jumper, unitAt(3, 3)}, 1, true},
        {"the dead hold nothing", {dead, unitAt(3, 3)}, 1, true},
        {"a flier shares with a walker", {flier(3, 3), unitAt(3, 3)}, 1, true},
        {"other cell", {unitAt(3, 4), unitAt(3, 3)}, 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.canStop, canStop(c.units, c.self)) << c.name;
    }
}

TEST(UnitTargets, FlyingLineRunsDiagonallyThenStraight) {
    const auto text = [](const std::vector<MapCell>& cells) {
        std::string out;
        for (const MapCell& c : cells) {
            out += std::to_string(c.x) + "," + std::to_string(c.y) + " ";
        }
        return out;
    };
    // The start cell is left out and the end cell is included: one diagonal step uses up the
    // single row of difference, then three straight steps follow.
    EXPECT_EQ("1,1 2,1 3,1 4,1 ", text(flyingLine(0, 0, 4, 1)));
    EXPECT_EQ("4,4 3,3 3,2 ", text(flyingLine(5, 5, 3, 2)));
    EXPECT_EQ("", text(flyingLine(2, 2, 2, 2)));
}

}  // namespace
}  // namespace fort

namespace fort {
namespace {

// The searches as their rules read, unit by unit with no shortcut: the
// oracle for the cell tests that let the searches skip most units.
int plainNearPerson(const std::vector<UnitView>& units, int x, int y, int minRange, int maxRange, int kind,
                    int state, bool byKind) {
    int best = -1;
    int bestDistance = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const UnitView& u = units[i];
        // Kinds 1 and 2 filter alike here and differ only in the second pass below. With byKind
        // false, units of every kind pass.
        const bool kindOk = !byKind || (kind == 0   ? !u.flying
                                        : kind == 1 ? u.flying
                                        : kind == 2 ? u.flying
                                        : kind == 3 ? u.hero
                                                    : true);
        if (u.offScene() || u.dead || u.hidden || !kindOk || (state != -1 && u.state != state)) {
            continue;
        }
        // Cut to whole cells before any comparison, so 2.83 counts as 2 both for the band and for
        // the nearest unit.
        const int d = static_cast<int>(std::sqrt(static_cast<float>((u.x - x) * (u.x - x) + (u.y - y) * (u.y - y))));
        if (d < (minRange == 0 ? -1 : minRange) || d > 2 * maxRange) {
            continue;
        }
        // The strict comparison keeps the earlier unit when distances are equal.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    // Kinds 2 and 3 are preferences, so an empty first pass is repeated without the kind test. The
    // other filters still apply, and byKind false keeps the repeat from recursing again.
    if (best < 0 && byKind && (kind == 2 || kind == 3)) {
        return plainNearPerson(units, x, y, minRange, maxRange, kind, state, false);
    }
    return best;
}

// Stands in for both canAttackEnemy and findFlashEnemy, with flash choosing the rule that an enemy
// must pass.
int plainNearestEnemy(const std::vector<UnitView>& enemies, const UnitView& unit, const AStar& astar, bool hitsAir,
                      bool flash) {
    int best = -1;
    int bestDistance = 99999999;
    const int area = astar.getAreaIndex(unit.x, unit.y);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const UnitView& e = enemies[i];
        if (e.dead || e.hidden || e.offScene() || (e.flying && !hitsAir)) {
            continue;
        }
        const float d =
            std::sqrt(static_cast<float>((e.x - unit.x) * (e.x - unit.x) + (e.y - unit.y) * (e.y - unit.y)));
        // Cells of a wall carry the label -1, so equal labels are not enough: without the test for
        // a positive area, two units on wall cells would seem to share one.
        const bool sameArea = astar.getAreaIndex(e.x, e.y) == area && area > 0;
        bool passes = false;
        if (flash) {
            passes = sameArea && d <= 5.0f;
        } else {
            // Range 80 with bonus 1 against width 1 gives 1 + 2 + 1 = 4 cells. The full distance
            // is compared here, not the truncated one.
            passes = (unit.shooter || sameArea) &&
                     d <= static_cast<float>(unit.attackRange) / 80.0f + 2.0f * unit.rangeBonus + e.width;
        }
        // Only the kept distance is truncated: after an enemy at 1.41 is stored as 1, one at
        // exactly 1 does not replace it.
        if (passes && d < static_cast<float>(bestDistance)) {
            best = static_cast<int>(i);
            bestDistance = static_cast<int>(d);
        }
    }
    return best;
}

TEST(UnitTargets, AgreeWithThePlainScanOnRandomCrowds) {
    // The fixed seed makes a failing round repeatable. Every value comes from this one sequence,
    // so adding or moving a draw changes all that follow.
    std::mt19937 random(31u);
    AStar astar;
    std::vector<BuildingView> wall;
    for (int y = 1; y <= 39; y += 2) {
        wall.push_back(test::wallPiece(20, y, 5));
    }
    loadBase(astar, 40, 40, wall);
    // Gives 0 to n - 1, so n must be above 0.
    const auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 300; ++round) {
        std::vector<UnitView> units;
        // 0 to 29 units, so empty crowds occur too.
        const int count = roll(30);
        for (int i = 0; i < count; ++i) {
            UnitView u = unitAt(roll(40), roll(40));
            u.flying = roll(4) == 0;
            u.hero = roll(5) == 0;
            u.dead = roll(8) == 0;
            u.hidden = roll(10) == 0;
            u.placement = roll(10) == 0 ? 1 + roll(3) : 0;
            u.state = roll(3);
            u.width = 1 + roll(3);
            units.push_back(u);
        }
        UnitView seeker = unitAt(roll(40), roll(40));
        seeker.attackRange = 80 * roll(8);
        seeker.rangeBonus = roll(2);
        seeker.shooter = roll(2) == 0;
        const int x = roll(40);
        const int y = roll(40);
        const int minRange = roll(4);
        // About a third of the rounds have practically no upper limit. Doubled, 999999 still fits
        // an int.
        const int maxRange = roll(3) == 0 ? 999999 : roll(10);
        // Kind 4 reaches the branch that takes any unit.
        const int kind = roll(5);
        const int state = roll(3) == 0 ? roll(3) : -1;
        const bool hitsAir = roll(2) == 0;
        ASSERT_EQ(plainNearPerson(units, x, y, minRange, maxRange, kind, state, true),
                  findNearPerson(units, x, y, minRange, maxRange, kind, state))
            << "round " << round;
        ASSERT_EQ(plainNearestEnemy(units, seeker, astar, hitsAir, false),
                  canAttackEnemy(units, seeker, astar, hitsAir))
            << "round " << round;
        ASSERT_EQ(plainNearestEnemy(units, seeker, astar, hitsAir, true), findFlashEnemy(units, seeker, astar, hitsAir))
            << "round " << round;
    }
}

}  // namespace
}  // namespace fort
