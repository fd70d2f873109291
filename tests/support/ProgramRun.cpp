/*
 * A program is run through the shell with popen, which offers a pipe for standard output only, so
 * standard error goes to a scratch file that is read back after the program has ended.
 */
#include "support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>

#include "support/TempDir.h"

namespace testing_support {

namespace {

std::string quoted(const std::string& argument) {
    std::string text = "'";
    for (const char c : argument) {
        // A single quote cannot be escaped inside single quotes, so it closes the text, adds \'
        // and reopens it: it's becomes 'it'\''s'.
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

}  // namespace

ProgramOutcome runProgram(const std::string& program, const std::vector<std::string>& args) {
    TempDir scratch;
    std::string command = quoted(program);
    for (const auto& arg : args) {
        command += " " + quoted(arg);
    }
    command += " 2>" + quoted(scratch.file("stderr"));
    ProgramOutcome run;
    FILE* const pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        run.out.append(buffer, got);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = scratch.read("stderr");
    return run;
}

}  // namespace testing_support
