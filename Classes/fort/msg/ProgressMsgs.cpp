// Beginner tasks, achievements and activities: they wait for those parts.
#include "fort/msg/MsgHandlerTable.h"

namespace fort {

void addProgressMsgs(MsgHandlerTable& table) {
    table.addWaiting("taskinfo", "beginner tasks");
    table.addWaiting("achievement", "achievements");
    table.addWaiting("useractivityinfo", "activities");
}

}  // namespace fort
