/*
 * Keeps the table that maps a command's name and argument count to the function that runs it,
 * fills that table group by group, and reads numbers out of arguments. A lookup tries the exact
 * count first and then falls back to an entry that takes one or more. The number readers write
 * their output on success alone, so a caller's variable keeps its value when the text is bad.
 */
#include "host/script/ScriptCommands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "host/script/ScriptDriver.h"

namespace host::script {

void CommandTable::add(const std::string& name, int argCount, const std::string& usage, CommandFunction run) {
    // Adding the same name and count again replaces the earlier entry.
    m_entries[{name, argCount}] = Entry{usage, std::move(run)};
}

const CommandTable::Entry* CommandTable::find(const std::string& name, int argCount) const {
    auto found = m_entries.find({name, argCount});
    if (found == m_entries.end() && argCount > 0) {
        found = m_entries.find({name, kOneOrMore});
    }
    return found == m_entries.end() ? nullptr : &found->second;
}

std::string CommandTable::usagesOf(const std::string& name) const {
    std::string usages;
    // Keys sort by name, then count, and kOneOrMore is -1, so the walk starts at the name's first
    // entry and ends at the next name.
    for (auto it = m_entries.lower_bound({name, kOneOrMore}); it != m_entries.end() && it->first.first == name; ++it) {
        usages += (usages.empty() ? "" : " or ") + it->second.usage;
    }
    return usages;
}

bool ScriptContext::runFrames(int frames) {
    if (!driver.runFrames(frames)) {
        ended = true;
        return false;
    }
    return true;
}

void addAllCommands(CommandTable& table) {
    addInputCommands(table);
    addBaseCommands(table);
    addArmyCommands(table);
    addBattleCommands(table);
    addTextCommands(table);
    addGuideCommands(table);
    addHeroCommands(table);
    addSoundCommands(table);
    addRewardCommands(table);
    addClanCommands(table);
    addScreenCommands(table);
    addMonkeyCommands(table);
}

bool readInt(const std::string& text, int& value) {
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long read = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up: "12" passes, "12x" stops at the x. The range is checked
    // before the cast because long can be wider than int.
    if (errno != 0 || *end != '\0' || read < -2147483647L || read > 2147483647L) {
        return false;
    }
    value = static_cast<int>(read);
    return true;
}

bool readSeconds(const std::string& text, double& seconds) {
    constexpr double kLongest = 24.0 * 3600;  // a day of game time per command
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", which isfinite turns away.
    if (errno != 0 || *end != '\0' || !std::isfinite(read) || read < 0 || read > kLongest) {
        return false;
    }
    seconds = read;
    return true;
}

}  // namespace host::script
