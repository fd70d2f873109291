#pragma once

#include <string>

namespace fort {

// One line of the clan chat. Fields carry the server's keys.
struct ChatInfo {
    enum Type { kText = 0, kTroopRequest = 1 };

    int id = 0;
    int clanid = 0;
    int uid = 0;       // the writer
    std::string chat;  // as received
    int chattype = kText;
    std::string uname;  // the writer's name as received
    int userlevel = 0;
};

}  // namespace fort
