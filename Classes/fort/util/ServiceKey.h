#pragma once

#include <string>

namespace fort {

// The service key is a setting: it starts with a default of 61 small letters
// and digits and can be replaced at start-up. Nothing in the game reads it.
const std::string& getServiceKey();
void setServiceKey(const std::string& key);

}  // namespace fort
