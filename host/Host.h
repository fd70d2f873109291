#pragma once

#include "host/HostOptions.h"

namespace host {

// Exit codes of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;     // the game could not start or was ended
constexpr int kExitUsage = 2;      // a bad command line or setting

// One run of the client: the start-up the application object and the boot
// scene would make, the frame loop, and the printout of the player. Returns
// the exit code.
int runHost(const HostOptions& options);

}  // namespace host
