// Texts the server has for the player: a toast, the account-failure box and
// the refusal of an attack. An error report changes nothing.
#include <json/value.h>

#include "fort/hub/MessageBoxHook.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/msg/MsgReader.h"
#include "fort/msg/NoteHook.h"
#include "fort/state/LogicInfo.h"

namespace fort {

namespace {

constexpr int kAttackRefusedBox = 129;
constexpr const char* kAccountFailureText = "您的账号或者网络出现故障，请确认后再进入游戏。";

void onInfo(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "info");
    showNote(read.decodedText("info"));
}

void onError(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "err");
    (void)read.text("info");
}

void onExit(LogicInfo&, const Json::Value&) {
    showMessageBox(MessageBoxType::AccountFailure, kAccountFailureText, -1);
}

void onAttackRefused(LogicInfo& state, const Json::Value& message) {
    state.onSearchAnswered(false);
    MsgReader read(message, "attackusererr");
    showMessageBox(kAttackRefusedBox, read.decodedText("info"), -1);
}

}  // namespace

void addNoticeMsgs(MsgHandlerTable& table) {
    table.add("info", onInfo);
    table.add("err", onError);
    table.add("exit", onExit);
    table.add("attackusererr", onAttackRefused);
}

}  // namespace fort
