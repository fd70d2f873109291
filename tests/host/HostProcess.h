#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace host_test {

struct HostRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

// The program with its arguments, after `environment` ("NAME=value ...").
inline std::string hostCommand(const std::vector<std::string>& arguments, const std::string& environment) {
    std::string command = environment + " " VELLUM_HOST_PATH;
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    return command;
}

// The whole text of a file; empty when it cannot be read.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a shell command and collects what it printed and its exit code.
inline HostRun runShell(const std::string& command) {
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

// Runs the vellum program with the arguments and collects what it printed.
// `environment` goes before the command, as "NAME=value ..."; the program
// runs in `folder` when one is given.
inline HostRun runHost(const std::vector<std::string>& arguments, const std::string& environment = "",
                       const std::string& folder = "") {
    const std::string into = folder.empty() ? std::string() : "cd '" + folder + "' && ";
    return runShell(into + hostCommand(arguments, environment) + " 2>&1");
}

// Runs the program until it prints `line` (at most a minute), then sends it
// SIGTERM, which SDL hands the window face as the same quit event that the
// close of its window brings.
inline HostRun runHostUntilThenTerminate(const std::string& line, const std::vector<std::string>& arguments,
                                         const std::string& environment) {
    return runShell("out=$(mktemp) && { " + hostCommand(arguments, environment) +
                    " >\"$out\" 2>&1 & pid=$!; tries=0; "
                    "until grep -q '" + line + "' \"$out\" || ! kill -0 $pid 2>/dev/null || [ $tries -ge 600 ]; do "
                    "sleep 0.1; tries=$((tries + 1)); done; "
                    "kill -TERM $pid 2>/dev/null; wait $pid; status=$?; cat \"$out\"; rm -f \"$out\"; exit $status; }");
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace host_test
