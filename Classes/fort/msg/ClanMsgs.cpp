// The clan state and the clan chat: they wait for the clan state.
#include "fort/msg/MsgHandlerTable.h"

namespace fort {

void addClanMsgs(MsgHandlerTable& table) {
    constexpr const char* kClans = "clan state";
    for (const char* cid : {"baseclaninfo", "claninfo", "clanuserinfo", "otherbaseclaninfo", "clantopend",
                            "clantchatinfo", "clantchatinfoend"}) {
        table.addWaiting(cid, kClans);
    }
}

}  // namespace fort
