// The screens as a player reads them: a button tapped by its name, and a
// wait until no dialog is still sliding in or out.
#include "host/script/OnScreen.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptDriver.h"

namespace host::script {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kLongestSettleSeconds = 30;

CommandResult pressButton(ScriptContext& context, const Args& args) {
    const std::optional<ShownButton> button = findButton(dialogsOnScreen(), args[0]);
    if (!button) {
        return CommandResult::fail("no button " + args[0] + " on screen (state names them)");
    }
    context.driver.touchDown(button->centre);
    context.driver.touchUp(button->centre);
    return CommandResult::ok();
}

CommandResult settle(ScriptContext& context, const Args&) {
    for (int frame = 0; frame < kLongestSettleSeconds * kFramesPerSecond; ++frame) {
        if (!dialogsMoving()) {
            return CommandResult::ok();
        }
        if (!context.runFrames(1)) {
            return CommandResult::fail("the game ended");
        }
    }
    return dialogsMoving() ? CommandResult::fail("still moving after " + std::to_string(kLongestSettleSeconds) + " s")
                           : CommandResult::ok();
}

}  // namespace

void addScreenCommands(CommandTable& table) {
    table.add("press", 1, "press NAME", pressButton);
    table.add("settle", 0, "settle", settle);
}

}  // namespace host::script
