#pragma once

#include <string>
#include <vector>

namespace testing_support {

// How a program run by a test ended.
struct ProgramOutcome {
    int status = -1;   // the exit code; -1 when it did not exit normally
    std::string out;   // standard output, byte for byte
    std::string err;   // standard error
};

// Runs the program with the arguments (each passed as one word) and waits for it.
ProgramOutcome runProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace testing_support
