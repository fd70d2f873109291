#pragma once

#include <string>

namespace fort {

// One server error text that the boot scene shows in the message box.
struct Msg2 {
    std::string msg;
};

}  // namespace fort
