#pragma once

#include <string>

namespace testing_support {

// The source tree and the build tree of this build, so that tests find their
// goldens, data and helper scripts however they are started. The variables
// VELLUM_SOURCE_DIR and VELLUM_BINARY_DIR override them.
std::string sourceDir();
std::string binaryDir();

}  // namespace testing_support
