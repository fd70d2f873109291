// The monkey: "monkey EVENTS SEED" plays that many random events from a
// generator started at the seed (MonkeyRules) on whatever is on screen. Each event's
// lines are printed before they run ("monkey 12: tap 480 320"), so a run
// that fails can be played again, and shortened, as a plain script.
#include "fort/state/LogicInfo.h"
#include "host/script/MonkeyRules.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptDriver.h"
#include "host/script/ScriptRunner.h"

namespace host::script {

namespace {

constexpr int kMostEvents = 1000000;
constexpr int kQuitBox = 100;  // the message box type of the quit confirmation

bool quitBoxOnTop(const std::vector<ShownDialog>& dialogs) {
    return !dialogs.empty() && dialogs.front().name == "MsgUI_break" &&
           fort::LogicInfo::getSingleton().m_msgBoxType == kQuitBox;
}

// The quit confirmation's yes would only end the run.
std::vector<engine::Rect> boxesToAvoid(const std::vector<ShownDialog>& dialogs) {
    std::vector<engine::Rect> avoid;
    if (!quitBoxOnTop(dialogs)) {
        return avoid;
    }
    for (const ShownButton& button : dialogs.front().buttons) {
        if (button.name == "msg_ok") {
            avoid.push_back(button.box);
        }
    }
    return avoid;
}

MonkeyView look() {
    MonkeyView view;
    view.dialogs = dialogsOnScreen();
    view.pointer = tutorialPointer().button;
    view.avoid = boxesToAvoid(view.dialogs);
    return view;
}

CommandResult monkey(ScriptContext& context, const Args& args) {
    int events = 0;
    int seed = 0;
    if (!readInt(args[0], events) || events < 1 || events > kMostEvents) {
        return CommandResult::fail("EVENTS is 1 to " + std::to_string(kMostEvents));
    }
    if (!readInt(args[1], seed) || seed < 0) {
        return CommandResult::fail("SEED is a number, 0 or more");
    }
    CommandTable hands;
    addInputCommands(hands);
    addScreenCommands(hands);
    MonkeyRules rules(static_cast<std::uint32_t>(seed));
    for (int event = 1; event <= events; ++event) {
        std::vector<std::string> lines;
        if (quitBoxOnTop(dialogsOnScreen()) && dialogsMoving()) {
            lines.push_back("settle");  // its yes is only known where the box comes to rest
        } else {
            lines = rules.nextEvent(look());
        }
        for (const std::string& line : lines) {
            context.print("monkey " + std::to_string(event) + ": " + line);
            const Args words = splitScriptLine(line);
            if (const CommandTable::Entry* const entry = hands.find(words[0], static_cast<int>(words.size()) - 1)) {
                entry->run(context, Args(words.begin() + 1, words.end()));
            }
            if (context.ended) {
                return CommandResult::fail("the game ended at event " + std::to_string(event));
            }
        }
    }
    return CommandResult::ok();
}

}  // namespace

void addMonkeyCommands(CommandTable& table) {
    table.add("monkey", 2, "monkey EVENTS SEED", monkey);
}

}  // namespace host::script
