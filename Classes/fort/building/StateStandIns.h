#pragma once

// TEMPORARY: what buildings ask of the player state's army and battle before
// those operations land in fort::LogicInfo; each call then becomes the
// LogicInfo operation of the same name and this file goes.

namespace fort {

class Building;
struct BarrackInfo;

namespace standin {

void onDestroyBuilding(Building& building);
void onDropOutRes(Building& building, float share);
void onRefurbishLabMS(int ms, Building& building);
void onRefurbishBarrackMs(int index, int ms, Building& building);
bool isEmptyBarrack(int index);
bool isEmptyLabMS();
int getCurUpgradeSoldier();
void getTroophousing(int index, int& used, int& capacity);
BarrackInfo* getBarrackInfo(int index);

}  // namespace standin
}  // namespace fort
