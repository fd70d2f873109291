// vellum: the game client on Linux, headless or in a window.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/HostOptions.h"

namespace {

// getenv() gives null for an unset variable, from which no std::string may be built; unset and
// empty therefore look the same to the option parser.
std::string environmentValue(const char* name) {
    const char* const value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const host::HostEnvironment environment{environmentValue("XDG_DATA_HOME"), environmentValue("HOME"),
                                            VELLUM_DEFAULT_ASSETS_DIR};
    const host::ParsedOptions parsed = host::parseHostOptions(arguments, environment);
    if (!parsed.options) {
        // The usage text goes to standard error after a mistake, but to standard output when asked
        // for.
        std::fprintf(stderr, "vellum: %s\n%s", parsed.error.c_str(), host::hostUsage());
        return host::kExitUsage;
    }
    // Options may be dereferenced only after the test above.
    if (parsed.options->help) {
        std::fputs(host::hostUsage(), stdout);
        return host::kExitOk;
    }
    return host::runHost(*parsed.options);
}
