// The id rules of buildings and units at the edges of their ranges, where
// the scene, the state and the screens once drew them apart.
#include <gtest/gtest.h>

#include "fort/table/BuildingIds.h"
#include "fort/unit/UnitIds.h"

namespace {

namespace building = fort::building_id;
namespace unit = fort::unit_id;

TEST(IdRules, BuildingRangesAndKinds) {
    const struct {
        int id;
        bool destructible, obstacle, neverDamaged, dropsLoot, producer, storage, wall;
    } cases[] = {
        {10301, true, false, false, false, false, false, true},
        {10399, true, false, false, false, false, false, true},
        {10401, true, false, false, false, false, false, false},
        {20101, true, false, false, true, false, false, false},   // the town hall
        {20301, true, false, false, true, true, false, false},    // a grain field
        {20412, true, false, false, true, false, true, false},    // a grain storage
        {20599, true, false, false, true, true, false, false},    // a gold mine
        {20601, true, false, false, true, false, true, false},    // a gold storage
        {20701, true, false, false, false, false, false, false},
        {30501, true, false, false, false, false, false, false},  // the clan castle
        {49999, true, false, false, false, false, false, false},
        {50101, false, false, false, false, false, false, false}, // a trap
        {60801, false, false, true, false, false, false, false},  // a decoration
        {89999, false, false, false, false, false, false, false},
        {90000, false, true, true, false, false, false, false},
        {99999, false, true, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(building::isDestructible(c.id), c.destructible);
        EXPECT_EQ(building::isObstacle(c.id), c.obstacle);
        EXPECT_EQ(building::neverDamaged(c.id), c.neverDamaged);
        EXPECT_EQ(building::dropsLoot(c.id), c.dropsLoot);
        EXPECT_EQ(building::isProducer(c.id), c.producer);
        EXPECT_EQ(building::isStorage(c.id), c.storage);
        EXPECT_EQ(building::isWall(c.id), c.wall);
    }
    EXPECT_EQ(building::kindOf(30712), building::kHeroTower);
    EXPECT_EQ(building::levelOf(30712), 12);
}

TEST(IdRules, UnitKindsHeroNumbersAndTheirSkills) {
    const struct {
        int id;
        bool hero, villager, healer;
        int picture;
    } cases[] = {
        {10101, false, false, false, 1}, {10805, false, false, true, 8},  {11003, false, false, false, 10},
        {19999, false, false, false, 99}, {20201, false, true, false, 2}, {29999, false, true, false, 99},
        {30000, true, false, false, 0},   {30105, true, false, false, 1}, {30820, true, false, false, 8},
        {39999, true, false, false, 99},  {40001, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(unit::isHero(c.id), c.hero);
        EXPECT_EQ(unit::isVillager(c.id), c.villager);
        EXPECT_EQ(unit::isHealer(c.id), c.healer);
        EXPECT_EQ(unit::pictureNumber(c.id), c.picture);
    }
    // A hero's automatic skill is of type 10000 + its number, at the skill's level.
    EXPECT_EQ(unit::heroNumber(30305), 3);
    EXPECT_EQ(unit::heroSkillId(30305, 2), 1000302);
    EXPECT_EQ(unit::heroSkillId(30820, 7), 1000807);
}

}  // namespace
