#pragma once

// TEMPORARY: calls into parts of other subsystems that have not landed yet.
// Each function says what it stands for; it goes when the real one lands.
namespace pending {

// fort::DefenceStageMgr::getSingleton, whose first use loads "defencestage.csv".
void loadDefenceStages();
// fort::LogicInfo::onInitTroophousingSoldier.
void recreateTroopHousingSoldiers();

}  // namespace pending

