// Hero cards, card bags and hero slots: they wait for the card manager.
#include "fort/msg/MsgHandlerTable.h"

namespace fort {

void addCardMsgs(MsgHandlerTable& table) {
    constexpr const char* kCards = "hero cards";
    for (const char* cid : {"ohero2baseinfo", "hero2baseinfo", "cardbaginfo", "cardbaginfoend", "randomherocard",
                            "randomherocard3", "bagcardskill", "getawardcard", "ocardbaginfo", "ocardbaginfoend"}) {
        table.addWaiting(cid, kCards);
    }
}

}  // namespace fort
