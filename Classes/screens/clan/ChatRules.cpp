/*
 * Turns two times into a verdict with the seconds left, and formats the refusal text and the store
 * key.
 */
#include "screens/clan/ChatRules.h"

#include <algorithm>
#include <cstdint>

#include "lumen/text/CheckedFormat.h"

namespace chat_rules {

RequestWait troopRequestWait(int now, int last) {
    // In 64 bits, as the difference of two ints can overflow.
    const std::int64_t since = static_cast<std::int64_t>(now) - last;
    if (since >= kRequestWaitSeconds) {
        return {true, 0};
    }
    const std::int64_t left = kRequestWaitSeconds - since;
    // A last time 100 s ahead gives left = 1000, cut to 900.
    return {false, static_cast<int>(std::clamp<std::int64_t>(left, 0, kRequestWaitSeconds))};
}

std::string waitText(const RequestWait& wait) {
    return lumen::formatText("请等待%d分%d秒后再次提交请求。", wait.seconds / 60, wait.seconds % 60);
}

std::string lastRequestKey(int uid) {
    return lumen::formatText("lastRequestTime.%d", uid);
}

}  // namespace chat_rules
