#pragma once

#include <functional>
#include <string>

#include "host/script/ScriptCommands.h"

namespace host::script {

// Runs a play script: one command a line, words separated by spaces, "#"
// starts a comment; game time passes only in "wait" (and the commands that
// say they take time). A command that cannot be done prints one line
// saying why; the script goes on, or stops there when strict.
class ScriptRunner {
public:
    ScriptRunner(const CommandTable& commands, ScriptDriver& driver, std::function<void(const std::string&)> print,
                 bool strict);

    // Runs the whole text; `name` is what the failure lines call it.
    // Returns the number of commands that could not be done.
    int run(const std::string& text, const std::string& name);
    // Whether the game ended under the script (runFrames said so).
    bool gameEnded() const { return m_gameEnded; }

private:
    CommandResult runLine(const Args& words);

    const CommandTable& m_commands;
    ScriptDriver& m_driver;
    std::function<void(const std::string&)> m_print;
    bool m_strict;
    bool m_gameEnded = false;
};

// The words of one script line, without its comment.
Args splitScriptLine(const std::string& line);

}  // namespace host::script
