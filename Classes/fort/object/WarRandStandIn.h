#pragma once

// TEMPORARY: stands in for fort::RandMgr::randWar until the battle random
// numbers land; replaced by a call to the real sequence then.

namespace fort {

// The battle's random sequence: 0 to n - 1.
int warRandStandIn(int n);

}  // namespace fort
