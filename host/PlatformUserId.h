#pragma once

#include <string>

namespace host {

// The file in the home folder that keeps the platform user id between runs.
constexpr const char* kPlatformUserIdFileName = "platform-user-id";

// Whether the text can be a platform user id: 1 to 64 ASCII letters, digits,
// "-" or "_".
bool isPlatformUserId(const std::string& text);

// The platform user id kept in the home folder; on first start (or when the
// file holds no valid id) a new random one is made and stored. Empty when
// none could be stored.
std::string storedPlatformUserId(const std::string& homeFolder);

}  // namespace host
