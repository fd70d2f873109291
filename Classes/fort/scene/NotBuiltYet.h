#pragma once

namespace fort {

// Logs "<what>: not built yet" the first time an operation that another
// part of the scene has not filled in yet is called; later calls are quiet.
// Used only by the stand-in bodies of the map scene's operations.
void notBuiltYet(const char* what);

}  // namespace fort
