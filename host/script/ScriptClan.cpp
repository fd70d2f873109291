// The clan window the screens' way: opened from the clan castle's button on
// the HUD, a clan founded through the name dialog, the emblem picker and the
// create button, a clan found in the clan ranking, looked up and joined, and
// the clan left through the leave button and its question. The commands wait
// (up to kAnswerSeconds) for the server's answer and fail when it refuses.
#include <string>

#include "engine/gui/EditBox.h"
#include "fort/building/Building.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "host/script/ScriptClanScreens.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptScreenKit.h"
#include "screens/clan/AllianceOtherUI.h"
#include "screens/clan/AllianceRules.h"
#include "screens/clan/AllianceUI.h"
#include "screens/clan/ViewAllianceRanking.h"
#include "screens/clan/ViewFlag.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"
#include "ui/UIInput.h"

namespace host::script {

namespace {

using fort::ClanMgr;
using screens::host;
using screens::press;

// Compared with a building id divided by 100, so the ids 30500 to 30599 count as a clan castle:
// 30507 / 100 is 305.
constexpr int kClanCastleKind = 305;

ClanMgr& clans() {
    return ClanMgr::getSingleton();
}

// The first castle that also has a record, or null when there is none. The pointer does not own
// the building; the scene's list holds the reference, so use it at once and do not keep it across
// frames.
fort::Building* clanCastle() {
    for (const engine::RefPtr<fort::Building>& building : fort::PlayerScene::getSingleton().getBuildings()) {
        if (building->buildingId / 100 == kClanCastleKind && building->record) {
            return building.get();
        }
    }
    return nullptr;
}

CommandResult noWindow() {
    return CommandResult::fail(screens::notOpened("the clan window"));
}

// The clan window, opened from the clan castle when it is not open: the
// castle selected as a tap selects it, then the HUD's clan button. A member
// waits for the own clan's data, which the button asks for.
CommandResult openClanWindow(ScriptContext& context) {
    GameWorld* const world = host();
    if (!world) {
        return CommandResult::fail("there is no home base on screen");
    }
    // An open window is taken as it is, without waiting for the clan's data again.
    if (world->allianceUI) {
        return CommandResult::ok();
    }
    closeClanScreens(context);
    fort::Building* const castle = clanCastle();
    if (!castle) {
        return CommandResult::fail("the base has no clan castle");
    }
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    scene.unselectCurBuilding();
    scene.selectBuilding(castle);
    if (!world->mainUI || !press(context, world->mainUI->contextButton(main_ui::ContextButton::Clan))) {
        return CommandResult::fail("the clan castle shows no clan button");
    }
    if (!world->allianceUI) {
        return noWindow();
    }
    // State 0 is taken to mean that the data is not there yet. The window is tested again at each
    // check, because it may close while frames run. A player in no clan has nothing to wait for
    // and skips this.
    if (clans().m_myClanId != 0 &&
        !screens::waitUntil(context, [world] { return world->allianceUI && world->allianceUI->state != 0; })) {
        return CommandResult::fail("the own clan did not come from the server");
    }
    return CommandResult::ok();
}

CommandResult clan(ScriptContext& context, const Args&) {
    return openClanWindow(context);
}

// The name typed in the name dialog, brought back into a new clan window.
CommandResult nameTheClan(ScriptContext& context, const std::string& name) {
    GameWorld* const world = host();
    if (!press(context, world->allianceUI->nameButton) || !world->allianceOtherUI) {
        return CommandResult::fail(screens::notOpened("the name dialog"));
    }
    // Good only until OK is pressed, since an accepted name closes the dialog. From there on the
    // code goes through `world` again.
    AllianceOtherUI& dialog = *world->allianceOtherUI.get();
    if (!dialog.nameInput || !screens::typeInto(context, dialog.nameInput->editBox, name)) {
        return CommandResult::fail("the name dialog's entry takes no text");
    }
    if (!press(context, dialog.okButton)) {
        return CommandResult::fail("the name dialog has no OK button");
    }
    if (world->msgUI_break) {
        // The refusal is read from its box first and kept, then the dialog, if still open, is
        // closed, so that the next command does not find it in the way.
        const CommandResult refused = screens::refusedInBox(context);
        if (world->allianceOtherUI) {
            press(context, world->allianceOtherUI->closeButton);
        }
        return refused;
    }
    return world->allianceUI ? CommandResult::ok() : noWindow();
}

// Relies on the caller for the range: `emblem` is used as an index into the buttons without a test
// here, and found() has checked it against kEmblems.
CommandResult chooseEmblem(ScriptContext& context, int emblem) {
    ViewFlag* const flags = host()->viewFlag.get();
    if (!flags || !flags->tableView) {
        return CommandResult::fail("the clan window has no emblem picker");
    }
    // The picker shows two emblems in a row, so emblem 7 is in row 7 / 2 = 3. The buttons are
    // indexed by the emblem itself, not by the row.
    screens::bringIntoSight(context, *flags->tableView.get(), static_cast<std::size_t>(emblem / 2));
    if (!press(context, flags->flagButtons[static_cast<std::size_t>(emblem)].get())) {
        return CommandResult::fail("emblem " + std::to_string(emblem) + " is not on screen");
    }
    return CommandResult::ok();
}

CommandResult found(ScriptContext& context, const Args& args) {
    int emblem = 0;
    if (!readInt(args[1], emblem) || emblem < 0 || emblem >= alliance_rules::kEmblems) {
        return CommandResult::fail("EMBLEM is an emblem, 0 to 29");
    }
    if (CommandResult opened = openClanWindow(context); !opened.done) {
        return opened;
    }
    if (clans().m_myClanId != 0) {
        return CommandResult::fail("the player is in a clan already");
    }
    // The name first: the dialog opens a new window, which chooses anew.
    if (CommandResult named = nameTheClan(context, args[0]); !named.done) {
        return named;
    }
    if (CommandResult chosen = chooseEmblem(context, emblem); !chosen.done) {
        return chosen;
    }
    GameWorld* const world = host();
    // The window can be used without a test, because nameTheClan() succeeds only when one is open.
    if (!press(context, world->allianceUI->createButton)) {
        return CommandResult::fail("the clan window shows no create button");
    }
    if (world->msgUI_break) {
        return screens::refusedInBox(context);
    }
    screens::waitForAnswers(context);
    // Success is judged by the player's clan id once the answers are in: still 0 means that no
    // clan was founded.
    if (clans().m_myClanId == 0) {
        return CommandResult::fail("the server refused the founding");
    }
    return CommandResult::ok();
}

// The row of a clan in the clan ranking, asked for on the clan-list tab.
CommandResult lookUp(ScriptContext& context, int clanid) {
    GameWorld* const world = host();
    screens::NotifyWaiter ranked(fort::NotifyId::ClanListArrived);
    if (!press(context, world->allianceUI->tabList)) {
        return CommandResult::fail("the clan window shows no clan-list tab");
    }
    if (!screens::waitUntil(context, [&ranked] { return ranked.seen(); })) {
        return CommandResult::fail("the clan ranking did not come");
    }
    ViewAllianceRanking* const ranking = world->viewAllianceRanking.get();
    std::size_t row = 0;
    // Each entry of `rows` is a clan id. The search stops at the match or at the end: with 12, 40
    // and 7 in the list, clan 40 gives row 1, while clan 9 gives row 3, the size, and is reported
    // as missing.
    while (ranking && row < ranking->rows.size() && ranking->rows[row] != clanid) {
        ++row;
    }
    if (!ranking || row == ranking->rows.size()) {
        return CommandResult::fail("clan " + std::to_string(clanid) + " is not in the clan ranking");
    }
    screens::bringIntoSight(context, *ranking->tableView.get(), row);
    // Made just before its own press, so that clan data which arrived earlier is not taken for the
    // answer to this look-up.
    screens::NotifyWaiter described(fort::NotifyId::OtherClanArrived);
    if (!press(context, ranking->lookUpButtons[row].get())) {
        return CommandResult::fail("the clan's row has no look-up button on screen");
    }
    if (!screens::waitUntil(context, [&described] { return described.seen(); })) {
        return CommandResult::fail("the clan's data did not come");
    }
    return CommandResult::ok();
}

CommandResult join(ScriptContext& context, const Args& args) {
    int clanid = 0;
    if (!readInt(args[0], clanid) || clanid < 1) {
        return CommandResult::fail("CLANID is a clan's id");
    }
    if (CommandResult opened = openClanWindow(context); !opened.done) {
        return opened;
    }
    if (clans().m_myClanId != 0) {
        return CommandResult::fail("the player is in a clan already");
    }
    // This `found` is the result of the look-up and hides the command function of the same name
    // inside the statement. A failed look-up must end the command, as the window would not show
    // the wanted clan.
    if (CommandResult found = lookUp(context, clanid); !found.done) {
        return found;
    }
    if (!press(context, host()->allianceUI->joinButton)) {
        return CommandResult::fail("the clan window shows no join button");
    }
    screens::waitForAnswers(context);
    // Compared with the wanted id and not just with 0, so that only membership of this very clan
    // counts as joined.
    if (clans().m_myClanId != clanid) {
        return CommandResult::fail("the server refused the join");
    }
    return CommandResult::ok();
}

CommandResult leave(ScriptContext& context, const Args&) {
    // Tested before the window is opened, so a player without a clan causes no change on screen.
    if (clans().m_myClanId == 0) {
        return CommandResult::fail("the player is in no clan");
    }
    if (CommandResult opened = openClanWindow(context); !opened.done) {
        return opened;
    }
    GameWorld* const world = host();
    if (!press(context, world->allianceUI->leaveButton)) {
        return CommandResult::fail("the clan window shows no leave button");
    }
    // The button only brings up a question; the clan is left when that is answered yes. Without
    // this step the wait below would have no request to wait for.
    if (!screens::confirmBox(context)) {
        return CommandResult::fail("the leave question did not come");
    }
    screens::waitForAnswers(context);
    return clans().m_myClanId == 0 ? CommandResult::ok() : CommandResult::fail("the player is still in the clan");
}

}  // namespace

// Registers the chat and ranking commands too, so a caller of this function must not add them a
// second time.
void addClanCommands(CommandTable& table) {
    table.add("clan", 0, "clan", clan);
    table.add("found", 2, "found NAME EMBLEM", found);
    table.add("join", 1, "join CLANID", join);
    table.add("leave", 0, "leave", leave);
    addChatCommands(table);
}

}  // namespace host::script
