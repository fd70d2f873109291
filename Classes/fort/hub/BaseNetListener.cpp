/*
 * Sorts server messages by their "cid" string; a false result keeps the message from listeners
 * registered later.
 */
#include "fort/hub/BaseNetListener.h"

#include <json/value.h>

#include "fort/hub/MessageBoxHook.h"

namespace fort {

bool BaseNetListener::onProc(const Json::Value& message) {
    // Only an object may be indexed by key; other messages get an empty kind and return false.
    const Json::Value& cid = message.isObject() ? message["cid"] : Json::Value::nullSingleton();
    const std::string kind = cid.isString() ? cid.asString() : std::string();
    if (kind == "info" || kind == "err") {
        return true;
    }
    if (kind == "exit") {
        showMessageBox(MessageBoxType::AccountFailure, "您的账号或者网络出现故障，请确认后再进入游戏。", -1);
        return true;
    }
    return false;
}

}  // namespace fort
