#pragma once

#include <string>

// The rules of the clan chat without a screen: the troop request's wait and
// where its time is kept, and the texts of its refusals.
namespace chat_rules {

// A player may ask the clan for troops once every 900 seconds.
constexpr int kRequestWaitSeconds = 900;
constexpr const char* kRequestText = "请支援我一些士兵吧！";
constexpr const char* kNoClanText = "请先加入工会，暂不支持公共聊天";
// The support counter of a request row: there is no source for it but this.
constexpr const char* kSupportCounter = "1/10";

// Whether a troop request may go now, and otherwise how long the player
// waits. `now` and `last` are server time (the device clock plus the kept
// offset), so a device clock that is wrong or changed does not count. The
// wait shown is kept within 0 to 900 s: a stored time ahead of the clock
// shows no more than the 15 minutes a request ever costs.
struct RequestWait {
    bool allowed = true;
    int seconds = 0;  // left to wait when refused, 1 to 900
};
RequestWait troopRequestWait(int now, int last);
// "请等待%d分%d秒后再次提交请求。" with the wait's minutes and seconds.
std::string waitText(const RequestWait& wait);

// The key of the device's store under which an account's last troop request
// is kept: "lastRequestTime" for the account's user id, so players sharing a
// device wait each for their own.
std::string lastRequestKey(int uid);

}  // namespace chat_rules
