#pragma once

#include <string>

namespace fort {

// One row of the unit type table "player.csv": one unit id (type x 100 +
// level), so every level of every unit type has a row of its own. Fields
// carry their column names.
struct SoldierInfo {
    int ID = 0;
    std::string Name;   // for heroes also the format of the name label
    std::string ResID;  // sprite frame prefix ("%s_%03d")
    int frames[8] = {};      // "frames0" .. "frames7": frame count per action
    int framesTime[8] = {};  // "frames0Time" .. "frames7Time": ms per frame
    int dir = 0;
    int shootTime = 0;
    int HousingSpace = 0;
    int BarrackLevel = 0;
    int LaboratoryLevel = 0;
    int Speed = 0;
    int Hitpoints = 0;
    int TrainingTime = 0;      // seconds per unit
    int TrainingResource = 0;  // money code: "Elixir" 2, any other text 0
    int TrainingCost = 0;
    int UpgradeTimeH = 0;
    int UpgradeResource = 0;
    int UpgradeCost = 0;
    int AttackRange = 0;
    int AttackSpeed = 0;
    int Damage = 0;
    int PreferedTargetDamageMod = 0;
    int DamageRadius = 0;
    int PreferedTargetBuilding = 0;
    int IsFlying = 0;
    int AirTargets = 0;
    int GroundTargets = 0;
    std::string res[3];  // "res001" .. "res003": extra sprite sheets, empty for none
    int needexp = 0;     // heroes: card experience from this level to the next
};

}  // namespace fort
