// A replacement data pack pushed by the server.
#include <json/value.h>

#include "fort/datapack/DataPackUpdate.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/msg/MsgReader.h"

namespace fort {

namespace {

void onDataPack(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "csvinfo");
    // Only the version can refuse the pack; a missing name goes on as the empty text.
    const int version = read.required("ver");
    const std::string name = read.text("name");
    if (read.refused()) {
        return;
    }
    // The pack's text is read after the check, so a refused message does not copy it.
    applyDataPack(name, version, read.text("info"));
}

}  // namespace

void addDataPackMsgs(MsgHandlerTable& table) {
    table.add("csvinfo", onDataPack);
}

}  // namespace fort
