// The keyboard: what a player types into the edit box that has it (a tap on
// a box gives it the keyboard), the delete key and the return key, through
// the engine's text input as the platform's keyboard would send them.
#include <string>

#include "engine/gui/EditBox.h"
#include "engine/gui/TextInput.h"
#include "host/script/ScriptCommands.h"

namespace host::script {

namespace {

CommandResult noKeyboard() {
    return CommandResult::fail("no edit box has the keyboard (tap one first)");
}

// The words of the line joined by single spaces: the script reader splits
// a line at its blanks.
std::string joined(const Args& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

CommandResult type(ScriptContext& context, const Args& args) {
    engine::TextInput& keyboard = engine::TextInput::instance();
    const engine::EditBox* const box = keyboard.focused();
    if (!box) {
        return noKeyboard();
    }
    const std::string before = box->text();
    const std::string typed = joined(args);
    keyboard.insertText(typed);
    // A box that is full keeps what it holds, as a phone's keyboard does.
    if (box->text() != before + typed) {
        context.print("type: the box holds \"" + box->text() + "\" (at most " + std::to_string(box->maxLength()) +
                      " characters)");
    }
    return CommandResult::ok();
}

// The delete key, N times; without N until the box is empty.
CommandResult erase(ScriptContext&, const Args& args) {
    engine::TextInput& keyboard = engine::TextInput::instance();
    const engine::EditBox* const box = keyboard.focused();
    if (!box) {
        return noKeyboard();
    }
    int times = -1;
    if (!args.empty() && (!readInt(args[0], times) || times < 0)) {
        return CommandResult::fail("N is a count of characters, 0 or more");
    }
    for (int pressed = 0; (times < 0 || pressed < times) && !box->text().empty(); ++pressed) {
        keyboard.deleteBackward();
    }
    return CommandResult::ok();
}

CommandResult enter(ScriptContext&, const Args&) {
    engine::TextInput& keyboard = engine::TextInput::instance();
    if (!keyboard.isOpen()) {
        return noKeyboard();
    }
    keyboard.pressReturn();
    return CommandResult::ok();
}

}  // namespace

void addTextCommands(CommandTable& table) {
    table.add("type", CommandTable::kOneOrMore, "type TEXT", type);
    table.add("erase", 0, "erase", erase);
    table.add("erase", 1, "erase N", erase);
    table.add("enter", 0, "enter", enter);
}

}  // namespace host::script
