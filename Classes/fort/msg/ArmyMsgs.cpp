// Barracks queues, troop housings and the laboratory: they wait for those parts.
#include "fort/msg/MsgHandlerTable.h"

namespace fort {

void addArmyMsgs(MsgHandlerTable& table) {
    constexpr const char* kBarracks = "barracks and troop housing";
    table.addWaiting("barrackinfo", kBarracks);
    table.addWaiting("troophousinginfo", kBarracks);
    table.addWaiting("othertroophousinginfo", kBarracks);
    table.addWaiting("soldierupgrade", "laboratory");
}

}  // namespace fort
