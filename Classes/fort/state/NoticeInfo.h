#pragma once

#include <string>

namespace fort {

// One notice of the home screen's ticker.
struct NoticeInfo {
    int id = 0;
    std::string info;
};

}  // namespace fort
