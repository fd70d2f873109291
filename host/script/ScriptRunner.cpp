/*
 * Reads a play script line by line, turns each line into words and runs the command they name.
 * run() owns the loop, the line count and the failure count, while runLine() looks up the command
 * and runs it with a context of its own. When that context is marked as ended, runLine() records
 * it in m_gameEnded, which run() checks after each command to decide whether to go on.
 */
#include "host/script/ScriptRunner.h"

#include <sstream>

#include "host/script/ScriptDriver.h"

namespace host::script {

Args splitScriptLine(const std::string& line) {
    // Without a "#", find() gives npos and the whole line is kept. A "#" inside a word cuts there
    // too: "type a#b" leaves "type a".
    const std::string code = line.substr(0, line.find('#'));
    std::istringstream words(code);
    Args out;
    for (std::string word; words >> word;) {
        out.push_back(word);
    }
    return out;
}

// The table and the driver are held by reference, so both must outlive the runner.
ScriptRunner::ScriptRunner(const CommandTable& commands, ScriptDriver& driver,
                           std::function<void(const std::string&)> print, bool strict)
    : m_commands(commands), m_driver(driver), m_print(std::move(print)), m_strict(strict) {}

int ScriptRunner::run(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    int failures = 0;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines are skipped, so failure lines name the line as it stands in
        // the text.
        ++number;
        const Args words = splitScriptLine(line);
        if (words.empty()) {
            continue;
        }
        const CommandResult result = runLine(words);
        if (!result.done) {
            ++failures;
            m_print(name + ":" + std::to_string(number) + ": " + words.front() + ": " + result.why);
        }
        if (m_gameEnded || (!result.done && m_strict)) {
            break;
        }
    }
    return failures;
}

CommandResult ScriptRunner::runLine(const Args& words) {
    const std::string& name = words.front();
    const Args args(words.begin() + 1, words.end());
    // The lookup takes the argument count too: "erase 3" asks for "erase" with 1. A miss can
    // therefore mean a wrong count, and the usages found by name alone tell the two apart.
    const CommandTable::Entry* entry = m_commands.find(name, static_cast<int>(args.size()));
    if (!entry) {
        const std::string usages = m_commands.usagesOf(name);
        return CommandResult::fail(usages.empty() ? "no such command" : "wants " + usages);
    }
    ScriptContext context{m_driver, m_print};
    CommandResult result = entry->run(context, args);
    if (context.ended) {
        m_gameEnded = true;
    }
    return result;
}

}  // namespace host::script
