/*
 * Answers building-limit questions from a stored tally of the own buildings and the town-hall
 * table, leaving the rules to BuildLimits. The tally is a snapshot: onRefurbishTownhall has to run
 * after the building list changes, or the queries reading m_buildNums keep answering for the old
 * base. initShopData has to fill the tabs before showNums can count their entries.
 */
#include "fort/state/LogicInfo.h"

#include "fort/state/BaseCount.h"
#include "fort/table/BuildLimits.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/TownhallLevelInfo.h"

namespace fort {

void LogicInfo::onRefurbishTownhall() {
    const BuildCount count = countBuildings(m_myBuildings);
    m_buildNums = count.slots;
    m_labLevel = count.labLevel;
}

int LogicInfo::getBuildCurNum(int category) const {
    return BuildLimits::currentCount(m_buildNums, category);
}

int LogicInfo::getBuildMaxNum(int category) const {
    return BuildLimits::limitAt(TownhallLevelInfo::getSingleton(), m_buildNums[BuildSlot::kTownhallLevel], category);
}

int LogicInfo::getBuildTownMaxNum(int category, int townhallLevel) const {
    return BuildLimits::limitAt(TownhallLevelInfo::getSingleton(), townhallLevel, category);
}

int LogicInfo::getBuildNextTownLevel(int category, int count) const {
    return BuildLimits::nextTownLevel(TownhallLevelInfo::getSingleton(), m_buildNums, category, count);
}

int LogicInfo::showNums(int tab) const {
    return BuildLimits::buildableInTab(TownhallLevelInfo::getSingleton(), m_buildNums, m_shopLists, tab);
}

bool LogicInfo::canBuildingWall() const {
    return BuildLimits::wallAllowed(TownhallLevelInfo::getSingleton(), m_buildNums);
}

// Counts afresh instead of reading m_buildNums, because the record being bought has to be passed
// to the count. A town hall skips the table: it is allowed just while the count finds none.
bool LogicInfo::townhallAllows(int id, const UserBuildingInfo* buying) const {
    const BuildCount count = countBuildings(m_myBuildings, buying);
    if (building_id::isTownHall(id)) {
        return count.townhalls == 0;
    }
    return BuildLimits::allowsAnother(TownhallLevelInfo::getSingleton(), count.slots, building_id::kindOf(id));
}

void LogicInfo::initShopData() {
    m_shopLists = BuildLimits::shopTabs();
}

}  // namespace fort
