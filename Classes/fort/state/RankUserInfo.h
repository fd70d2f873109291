#pragma once

#include <string>

namespace fort {

// One row of the player ranking.
struct RankUserInfo {
    int uid = 0;
    std::string uname;  // URL-decoded on receipt
    int curlevel = 0;
    int cup = 0;
    int currank = 0;
    int lastrank = 0;
};

}  // namespace fort
