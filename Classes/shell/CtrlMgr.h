#pragma once

#include <string>

// Device services that this build does not offer: device id, sharing sheet,
// links and local notifications. Every operation does nothing, and callers
// work the same when it does.
class CtrlMgr {
public:
    // Leaves the buffer as it is and returns it.
    static std::string& getAndroidID(std::string& buffer) { return buffer; }
    static void presentSnsIconSheetView() {}
    static void openUrl() {}
    // A reminder in `seconds` with the text, for a building under construction.
    static void fireNotification(int /*seconds*/, const std::string& /*text*/) {}
    static void cancelAllNotifications() {}
};
