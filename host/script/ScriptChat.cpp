// The clan chat and the player ranking the screens' way: the HUD's chat
// button, a line typed into the chat's entry and sent, the troop request's
// button, the HUD's ranking button and a row's look-up button. A line or a
// request waits for the server's copy (the chat asks again every few
// seconds while it is open); the chat and the ranking stay open after their
// commands, so that `state` and `shot` show them.
#include <string>

#include "fort/clan/ChatLine.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/state/LogicInfo.h"
#include "host/script/ScriptClanScreens.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptScreenKit.h"
#include "screens/clan/AllianceOtherUI.h"
#include "screens/clan/AllianceUI.h"
#include "screens/clan/AssistUI.h"
#include "screens/clan/ChatRules.h"
#include "screens/clan/ChatUI.h"
#include "screens/clan/RankingUI.h"
#include "screens/clan/ViewRanking.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"
#include "ui/UIInput.h"

namespace host::script {

namespace {

using fort::LogicInfo;
using screens::host;
using screens::press;

// Bounds the wait for a window to go after its close button is pressed. The result of these waits
// is not looked at, so a window that stays longer does not fail the command by itself.
constexpr int kGoneSeconds = 2;
constexpr int kMostWords = 36;  // a chat line holds 36 characters

// The words of the line joined by single spaces: the script reader splits
// a line at its blanks.
std::string joined(const Args& words) {
    // The separator is empty only while nothing has been added, so there is no blank at either
    // end: the words "hello" and "all" give "hello all". A run of blanks in the script line comes
    // out as one.
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// Ends with the chat open and the troop-support panel asked to close. `chat` and `troops` rely on
// this: after a success they use the chat window without testing for it again.
CommandResult openChat(ScriptContext& context) {
    GameWorld* const world = host();
    if (!world) {
        return CommandResult::fail("there is no home base on screen");
    }
    // A chat that is open already is kept, but a troop-support panel opened from it is closed
    // first, so that the caller's next press is meant for the chat itself.
    if (world->chatUI) {
        if (world->assistUI) {
            press(context, world->assistUI->closeButton);
            screens::waitUntil(context, [world] { return !world->assistUI; }, kGoneSeconds);
        }
        return CommandResult::ok();
    }
    closeClanScreens(context);
    if (!world->mainUI || !press(context, world->mainUI->chatButton)) {
        return CommandResult::fail("the HUD's chat button is not on screen");
    }
    // A press that went through does not prove that the window came up, so that is tested
    // separately and has its own message.
    if (!world->chatUI) {
        return CommandResult::fail(screens::notOpened("the chat"));
    }
    return CommandResult::ok();
}

// The server's copy of a line the player wrote, in the chat as asked for again.
CommandResult waitForCopy(ScriptContext& context, const std::string& text, int chattype) {
    // A line counts as the server's copy only when its id is not 0 and the writer, the type and
    // the whole text match. The list is read afresh at each check, so it may change between
    // frames.
    const int uid = LogicInfo::getSingleton().m_myInfo.uid;
    const auto copied = [uid, &text, chattype] {
        for (const fort::ChatInfo& line : fort::ClanMgr::getSingleton().m_chat) {
            if (line.id != 0 && line.uid == uid && line.chattype == chattype && line.chat == text) {
                return true;
            }
        }
        return false;
    };
    if (!screens::waitUntil(context, copied)) {
        return CommandResult::fail("the line did not come back from the server");
    }
    return CommandResult::ok();
}

CommandResult chat(ScriptContext& context, const Args& args) {
    if (CommandResult opened = openChat(context); !opened.done) {
        return opened;
    }
    // Taken only after openChat() has succeeded, since the window may not exist before that.
    ChatUI& window = *host()->chatUI.get();
    const std::string text = joined(args);
    if (!window.chatInput || !screens::typeInto(context, window.chatInput->editBox, text)) {
        return CommandResult::fail("the chat's entry takes no text");
    }
    if (!press(context, window.sendButton)) {
        return CommandResult::fail("the chat has no send button");
    }
    // A message box after the press means that the line was turned down. It is looked for before
    // the wait, which would otherwise run out its time and report a missing copy instead of the
    // refusal.
    if (host()->msgUI_break) {
        return screens::refusedInBox(context);
    }
    // The copy is compared with the bounded form of the text, not with the words as typed: a line
    // that bounded() alters would otherwise not match.
    return waitForCopy(context, fort::chat_line::bounded(text), fort::ChatInfo::kText);
}

CommandResult troops(ScriptContext& context, const Args&) {
    // Tested before any window is touched, so a player without a clan gets the reason and the
    // screen stays as it was.
    if (fort::ClanMgr::getSingleton().m_myClanId == 0) {
        return CommandResult::fail("the player is in no clan");
    }
    if (CommandResult opened = openChat(context); !opened.done) {
        return opened;
    }
    if (!press(context, host()->chatUI->requestButton)) {
        return CommandResult::fail("the chat has no request button");
    }
    if (host()->msgUI_break) {
        return screens::refusedInBox(context);
    }
    // A request comes back as a chat line with a fixed text and a type of its own. The type keeps
    // an ordinary line with the same words from being taken for it.
    return waitForCopy(context, chat_rules::kRequestText, fort::ChatInfo::kTroopRequest);
}

CommandResult openRanking(ScriptContext& context) {
    GameWorld* const world = host();
    if (!world) {
        return CommandResult::fail("there is no home base on screen");
    }
    // A ranking that is open already is used with the rows it has; nothing is asked for again.
    if (world->rankingUI) {
        return CommandResult::ok();
    }
    closeClanScreens(context);
    // Set up before the press, so that an answer arriving while the press is still being handled
    // is noticed too.
    screens::NotifyWaiter ranked(fort::NotifyId::RankingArrived);
    if (!world->mainUI || !press(context, world->mainUI->rankingButton)) {
        return CommandResult::fail("the HUD's ranking button is not on screen");
    }
    if (!world->rankingUI) {
        return CommandResult::fail(screens::notOpened("the ranking"));
    }
    if (!screens::waitUntil(context, [&ranked] { return ranked.seen(); })) {
        return CommandResult::fail("the ranking did not come from the server");
    }
    return CommandResult::ok();
}

CommandResult ranking(ScriptContext& context, const Args&) {
    return openRanking(context);
}

CommandResult visitRank(ScriptContext& context, const Args& args) {
    int n = 0;
    if (!readInt(args[0], n) || n < 1) {
        return CommandResult::fail("N is a row of the ranking, 1 the first place");
    }
    if (CommandResult opened = openRanking(context); !opened.done) {
        return opened;
    }
    GameWorld* const world = host();
    ViewRanking* const rows = world->viewRanking.get();
    // Places count from 1 and rows from 0. With 50 rows, N = 50 gives row 49 and passes, while N =
    // 51 gives row 50 and is refused with the number of rows.
    const std::size_t row = static_cast<std::size_t>(n - 1);
    if (!rows || row >= rows->rows.size()) {
        return CommandResult::fail("the ranking has " + std::to_string(rows ? rows->rows.size() : 0) + " rows");
    }
    // The table is scrolled first, because a row further down may have its button outside the
    // visible part, where it cannot be pressed.
    screens::bringIntoSight(context, *rows->tableView.get(), row);
    if (!press(context, rows->lookUpButtons[row].get())) {
        return CommandResult::fail("the row's look-up button is not on screen");
    }
    LogicInfo& state = LogicInfo::getSingleton();
    // Two waits in this order: the game mode tells that the base has come, and the splash going
    // tells that it can be seen. A script that went on after the first would still have the splash
    // in front of it.
    if (!screens::waitUntil(context, [&state] { return state.m_gameMode == LogicInfo::kModeVisit; })) {
        return CommandResult::fail("no base to visit came from the server");
    }
    if (!screens::waitUntil(context, [world] { return !world->chgScene; })) {
        return CommandResult::fail("the scene-change splash stayed up");
    }
    return CommandResult::ok();
}

}  // namespace

// Clears the way before the chat, the ranking or the clan window is opened, from this file and
// from the clan commands. It reports nothing: without a home base it does nothing, and a window
// that is not open is skipped.
void closeClanScreens(ScriptContext& context) {
    GameWorld* const world = host();
    if (!world) {
        return;
    }
    screens::shutBox(context);
    if (world->chatUI) {
        // Its close button takes the troop-support panel with it.
        press(context, world->chatUI->closeButton);
    }
    if (world->rankingUI) {
        press(context, world->rankingUI->closeButton);
        screens::waitUntil(context, [world] { return !world->rankingUI; }, kGoneSeconds);
    }
    if (world->allianceOtherUI) {
        press(context, world->allianceOtherUI->closeButton);  // it opens the clan window again
    }
    // Has to come after the step above, so that a clan window opened again by closing the other
    // one is closed here as well.
    if (world->allianceUI) {
        press(context, world->allianceUI->closeButton);
    }
}

void addChatCommands(CommandTable& table) {
    // The table takes a command together with its number of words, so a line of free text needs
    // one entry for each length from 1 to 36. `chat` without a text gets no entry.
    for (int words = 1; words <= kMostWords; ++words) {
        table.add("chat", words, "chat TEXT", chat);
    }
    table.add("troops", 0, "troops", troops);
    table.add("ranking", 0, "ranking", ranking);
    table.add("visitrank", 1, "visitrank N", visitRank);
}

}  // namespace host::script
