#pragma once

namespace fort {

// The rules of building ids, beside the building table: an id is kind x 100
// + level, and the game's rules single out kinds and ranges of ids.
namespace building_id {

// ----- kinds (id / 100) ----------------------------------------------------
constexpr int kCannon = 101;
constexpr int kArcherTower = 102;
constexpr int kWall = 103;
constexpr int kMortar = 104;
constexpr int kAirDefence = 106;
constexpr int kWizardTower = 108;
constexpr int kHeroHunter = 109;  // a cannon that hunts heroes
constexpr int kTownHall = 201;
constexpr int kWorkerHut = 202;
constexpr int kGrainField = 203;
constexpr int kGrainStorage = 204;
constexpr int kGoldMine = 205;
constexpr int kGoldStorage = 206;
constexpr int kTroopHousing = 301;
constexpr int kBarracks = 302;
constexpr int kLaboratory = 303;
constexpr int kClanCastle = 305;
constexpr int kHeroHall = 306;   // its level sizes the hero experience pool
constexpr int kHeroTower = 307;  // a hero's building, where it stands and heals

constexpr int kindOf(int id) { return id / 100; }
constexpr int levelOf(int id) { return id % 100; }
constexpr bool isKind(int id, int kind) { return kindOf(id) == kind; }

// ----- ranges --------------------------------------------------------------
// Ids up to this one are what a battle fights: defences, walls and the
// base's buildings; traps (5xxxx), decorations (6xxxx) and obstacles above.
constexpr int kLastDestructible = 49999;
constexpr int kFirstTrap = 50000;
constexpr int kFirstDecoration = 60000;
constexpr int kLastDecoration = 69999;
constexpr int kFirstObstacle = 90000;
constexpr int kLastObstacle = 99999;

constexpr bool isDestructible(int id) { return id <= kLastDestructible; }
constexpr bool isDecoration(int id) { return id >= kFirstDecoration && id <= kLastDecoration; }
constexpr bool isObstacle(int id) { return id >= kFirstObstacle && id <= kLastObstacle; }
// Decorations and obstacles never take damage.
constexpr bool neverDamaged(int id) { return isDecoration(id) || isObstacle(id); }

// ----- kinds the rules group -----------------------------------------------
constexpr bool isWall(int id) { return isKind(id, kWall); }
constexpr bool isTownHall(int id) { return isKind(id, kTownHall); }
constexpr bool isWorkerHut(int id) { return isKind(id, kWorkerHut); }
constexpr bool isTroopHousing(int id) { return isKind(id, kTroopHousing); }
constexpr bool isBarracks(int id) { return isKind(id, kBarracks); }
constexpr bool isLaboratory(int id) { return isKind(id, kLaboratory); }
constexpr bool isHeroTower(int id) { return isKind(id, kHeroTower); }
// Grain fields and gold mines: they produce, and add no storage.
constexpr bool isProducer(int id) { return isKind(id, kGrainField) || isKind(id, kGoldMine); }
constexpr bool isStorage(int id) { return isKind(id, kGrainStorage) || isKind(id, kGoldStorage); }
// Producers and storages.
constexpr bool isResourceBuilding(int id) { return kindOf(id) >= kGrainField && kindOf(id) <= kGoldStorage; }
// The town hall and the resource buildings: their damage drops loot.
constexpr bool dropsLoot(int id) { return isTownHall(id) || isResourceBuilding(id); }

}  // namespace building_id

}  // namespace fort
