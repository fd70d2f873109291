#pragma once

namespace fort {

// The rules of unit ids, beside the unit table: an id is type x 100 + level;
// soldiers are types 101 to 110, the villager 202 and heroes 301 to 308.
namespace unit_id {

constexpr int kFirstVillager = 20000;
constexpr int kFirstHero = 30000;
constexpr int kLastHero = 39999;
constexpr int kVillager = 20201;

// Soldier types the rules single out.
constexpr int kFirstSoldierType = 101;
constexpr int kResourceRaiderType = 104;  // deals more to producers and storages
constexpr int kBomberType = 105;
constexpr int kHealerType = 108;

// A hero's automatic skill is of skill type 10000 + its hero number.
constexpr int kHeroSkillBase = 1000000;

constexpr int typeOf(int id) { return id / 100; }
constexpr int levelOf(int id) { return id % 100; }
// The number of the unit's pictures and sounds: its type within its
// hundred, (id mod 10000) / 100 (1 to 10 for soldiers, 1 to 8 for heroes).
constexpr int pictureNumber(int id) { return id % 10000 / 100; }

// Ids below 20000 are soldiers, 20000 to 29999 villagers, 30000 to 39999 heroes.
constexpr bool isHero(int id) { return id >= kFirstHero && id <= kLastHero; }
constexpr bool isVillager(int id) { return id >= kFirstVillager && id < kFirstHero; }
constexpr bool isHealer(int id) { return typeOf(id) == kHealerType; }
constexpr bool isBomber(int id) { return typeOf(id) == kBomberType; }

// A hero's number from 1 (301xx) to 8 (308xx).
constexpr int heroNumber(int heroId) { return (heroId - kFirstHero) / 100; }
// The automatic skill of the hero at a skill level.
constexpr int heroSkillId(int heroId, int skillLevel) {
    return kHeroSkillBase + heroNumber(heroId) * 100 + skillLevel;
}

}  // namespace unit_id

}  // namespace fort
