#pragma once

#include <string>

namespace fort {

// One member of a clan. Fields carry the server's keys.
struct ClanMember {
    int uid = 0;
    std::string uname;  // as received
    int rightcode = 0;  // the member's rank in the clan
    int curlevel = 0;
    int cup = 0;
};

}  // namespace fort
