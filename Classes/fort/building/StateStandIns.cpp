#include "fort/building/StateStandIns.h"

namespace fort {
namespace standin {

void onDestroyBuilding(Building& building) {
    (void)building;
}

void onDropOutRes(Building& building, float share) {
    (void)building;
    (void)share;
}

void onRefurbishLabMS(int ms, Building& building) {
    (void)ms;
    (void)building;
}

void onRefurbishBarrackMs(int index, int ms, Building& building) {
    (void)index;
    (void)ms;
    (void)building;
}

bool isEmptyBarrack(int index) {
    (void)index;
    return false;
}

bool isEmptyLabMS() {
    return true;
}

int getCurUpgradeSoldier() {
    return -1;
}

void getTroophousing(int index, int& used, int& capacity) {
    (void)index;
    used = 0;
    capacity = 0;
}

BarrackInfo* getBarrackInfo(int index) {
    (void)index;
    return nullptr;
}

}  // namespace standin
}  // namespace fort
