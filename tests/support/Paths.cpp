/*
 * Each directory comes from its environment variable when that is set and not empty, otherwise
 * from the path compiled in through a macro.
 */
#include "Paths.h"

#include <cstdlib>

namespace testing_support {

namespace {

std::string fromEnvironment(const char* name, const char* built) {
    const char* value = std::getenv(name);
    return value && *value ? value : built;
}

}  // namespace

std::string sourceDir() {
    return fromEnvironment("VELLUM_SOURCE_DIR", VELLUM_TEST_SOURCE_DIR);
}

std::string binaryDir() {
    return fromEnvironment("VELLUM_BINARY_DIR", VELLUM_TEST_BINARY_DIR);
}

}  // namespace testing_support
