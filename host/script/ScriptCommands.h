#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace host::script {

class ScriptDriver;

// What one command did: done, or why it could not be done (one line).
struct CommandResult {
    bool done = true;
    std::string why;

    static CommandResult ok() { return {}; }
    static CommandResult fail(std::string reason) { return {false, std::move(reason)}; }
};

using Args = std::vector<std::string>;

// What a command may use: the driver, and a way to print a line.
struct ScriptContext {
    ScriptDriver& driver;
    std::function<void(const std::string& line)> print;
    // Set by a command that saw the game end (the script stops).
    bool ended = false;

    // Runs frames; false (and ended set) when the game ended meanwhile.
    bool runFrames(int frames);
};

using CommandFunction = std::function<CommandResult(ScriptContext& context, const Args& args)>;

// The commands a play script knows, by name and number of arguments (one
// name may take different counts: "move X Y" is a finger, "move X1 Y1 X2 Y2"
// a building). Each group of commands lives in a file of its own and adds
// itself in addAllCommands.
class CommandTable {
public:
    struct Entry {
        std::string usage;  // e.g. "build ID X Y"
        CommandFunction run;
    };

    // As an argument count: a command taking one argument or more.
    static constexpr int kOneOrMore = -1;

    void add(const std::string& name, int argCount, const std::string& usage, CommandFunction run);
    // The command of that name taking that many arguments (or one taking
    // one or more); null when none.
    const Entry* find(const std::string& name, int argCount) const;
    // The usages of every command of that name ("" for an unknown name).
    std::string usagesOf(const std::string& name) const;

private:
    std::map<std::pair<std::string, int>, Entry> m_entries;
};

// Every group of the game, in one list: each group's own file adds its
// commands (ScriptInput.cpp, ScriptBase.cpp, ...).
void addAllCommands(CommandTable& table);

// wait, tap, press, move (finger), release, drag, key, shot, state.
void addInputCommands(CommandTable& table);
// build, move (building), upgrade, cancel, finish, harvest, remove.
void addBaseCommands(CommandTable& table);
// train, untrain, finishtrain, research, finishresearch.
void addArmyCommands(CommandTable& table);
// raid, attack, revenge, visit, stage, defend, replay, deploy, hold, skill,
// surrender, home, speed.
void addBattleCommands(CommandTable& table);
// type, erase, enter: the keyboard of the edit box being typed into.
void addTextCommands(CommandTable& table);
// guide, checkin: the tutorial's pointer and the check-in.
void addGuideCommands(CommandTable& table);
// heroes, herolevel, promote, reroll, skillup, buyhero, draw, appoint,
// autoappoint, dismissall (ScriptHeroes.cpp).
void addHeroCommands(CommandTable& table);

// music, effects: the settings dialog's sound switches.
void addSoundCommands(CommandTable& table);

// tasks, claimtask, achievements, claimachievement, activity, claimactivity,
// levelup.
void addRewardCommands(CommandTable& table);
// clan, found, join, leave, chat, troops, ranking, visitrank: the clan
// window, the clan chat and the player ranking (ScriptClan.cpp, ScriptChat.cpp).
void addClanCommands(CommandTable& table);

// press NAME (a button by name), settle (OnScreen.h); monkey EVENTS SEED.
void addScreenCommands(CommandTable& table);
void addMonkeyCommands(CommandTable& table);

// Argument readers: false when the text is not one.
bool readInt(const std::string& text, int& value);
bool readSeconds(const std::string& text, double& seconds);

}  // namespace host::script
