#pragma once

#include <string>

namespace fort {

// A request's parameter text made with a printf format. The text grows to
// whatever the values need: player texts can be long, and a fixed buffer
// would cut or overrun them.
std::string formatParams(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace fort
