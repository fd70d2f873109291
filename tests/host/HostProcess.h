#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace host_test {

struct HostRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

// Runs the vellum program with the arguments and collects what it printed.
// `environment` goes before the command, as "NAME=value ..."; the program
// runs in `folder` when one is given.
inline HostRun runHost(const std::vector<std::string>& arguments, const std::string& environment = "",
                       const std::string& folder = "") {
    std::string command = folder.empty() ? std::string() : "cd '" + folder + "' && ";
    command += environment + " " VELLUM_HOST_PATH;
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    command += " 2>&1";
    HostRun run;
    FILE* const pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), got);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace host_test
