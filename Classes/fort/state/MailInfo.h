#pragma once

#include <string>

namespace fort {

// One stored mail; the home screen shows the newest.
struct MailInfo {
    std::string msg;
    std::string curtime;  // the time as the server sent it
};

}  // namespace fort
