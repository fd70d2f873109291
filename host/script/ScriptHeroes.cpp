// The heroes: the hero window opened from the hero hall, levelling a card,
// promoting it, re-rolling and upgrading its skill, buying a hero, the card
// draw and the battle slots, each the screens' way: the building is selected
// on the map, the HUD's button opens the screen, the card is tapped in its
// strip and the screen's buttons are pressed. A command closes the screens it
// opened (the ones that were open stay). Cards are named by their bag id
// (the `state` printout lists them); slots are 1 to 7.
#include <string>
#include <vector>

#include "engine/gui/TableView.h"
#include "fort/building/Building.h"
#include "fort/card/CardMgr.h"
#include "fort/card/HeroPool.h"
#include "fort/hub/NotifyIds.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "host/script/NotifyWaiter.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptHeroes.h"
#include "screens/hero/HeroListUI.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/ViewCard.h"
#include "screens/hero/ViewCeFeng.h"
#include "screens/hero/ViewHeroList.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"

namespace host::script {

namespace {

using fort::CardMgr;
using heroes_script::player;

constexpr int kFramesPerSecond = 60;
constexpr int kAnswerSeconds = 15;

std::string text(int number) {
    return std::to_string(number);
}

// ----- the hero window ---------------------------------------------------------

CommandResult heroes(ScriptContext& context, const Args&) {
    std::string why;
    if (!heroes_script::openHeroWindow(why)) {
        return CommandResult::fail(why);
    }
    context.runFrames(1);
    return CommandResult::ok();
}

std::string levelLine(int bagId) {
    const fort::BagItemInfo* const card = CardMgr::getSingleton().getBagItem(bagId);
    if (!card) {
        return "card " + text(bagId) + " has left the bag";
    }
    return "card " + text(bagId) + " level " + text(card->curlevel + 1) + "/" + text(card->maxlevel) + ", exp " +
           text(card->exp) + "; pool " + text(CardMgr::getSingleton().m_totalexp);
}

CommandResult herolevel(ScriptContext& context, const Args& args) {
    int bagId = 0;
    int presses = 0;
    if (!readInt(args[0], bagId) || !readInt(args[1], presses) || presses < 1 || presses > 1000) {
        return CommandResult::fail("BAG is a card's bag id, N 1 to 1000 presses");
    }
    heroes_script::OpenedHeroWindow window(context);
    if (!window.ok()) {
        return CommandResult::fail(window.why);
    }
    if (!window.select(bagId)) {
        return CommandResult::fail(window.why);
    }
    HeroUI2& hero = *window.get();
    hero.pressHero(nullptr);
    for (int i = 0; i < presses; ++i) {
        if (!hero.upgradeButton || !hero.upgradeButton->isVisible()) {
            return CommandResult::fail(text(i) + " presses made: the card is at its cap (" + levelLine(bagId) + ")");
        }
        hero.upgradeButton->activate();
        if (GameWorld* const world = heroes_script::host(); world && world->msgUI_break) {
            world->msgUI_break->menuOKCallback(nullptr);
            return CommandResult::fail(text(i) + " presses made: a hero may not pass the player's level (" +
                                       levelLine(bagId) + ")");
        }
        context.runFrames(1);
    }
    // The experience arrives on the card.
    context.runFrames(kFramesPerSecond * 3 / 2);
    context.print(levelLine(bagId));
    return CommandResult::ok();
}

// ----- the hero shop -------------------------------------------------------------

CommandResult buyhero(ScriptContext& context, const Args& args) {
    int cardId = 0;
    if (!readInt(args[0], cardId)) {
        return CommandResult::fail("ID is a hero card's id");
    }
    heroes_script::OpenedHeroWindow window(context);
    if (!window.ok()) {
        return CommandResult::fail(window.why);
    }
    HeroUI2& hero = *window.get();
    hero.pressJP(nullptr);
    GameWorld* const world = heroes_script::host();
    ViewHeroList* const shop = world ? world->viewHeroList.get() : nullptr;
    if (!shop) {
        return CommandResult::fail("the hero shop is not shown");
    }
    const int colour = cardId % 10;
    if (colour >= 3) {
        hero.showJY(nullptr);
    } else {
        hero.showPT(nullptr);
    }
    UIButton* const portrait = heroes_script::shopButtonOf(*shop, cardId);
    if (!portrait) {
        return CommandResult::fail("the hero shop does not sell card " + args[0]);
    }
    const std::size_t before = CardMgr::getSingleton().m_bag.size();
    portrait->activate();
    if (!world->msgUI_break) {
        return CommandResult::fail("no confirmation opened");
    }
    const int type = player().m_msgBoxType;
    if (type != MsgUI_break::kBuyHero) {
        world->msgUI_break->menuCloseCallback(nullptr);
        return CommandResult::fail(type == MsgUI_break::kNoSouls ? "too little soul" : "too few gems");
    }
    const NotifyWaiter arrived(fort::NotifyId::CardBagArrived);
    world->msgUI_break->menuOKCallback(nullptr);
    if (!heroes_script::waitFor(context, arrived, kAnswerSeconds) || CardMgr::getSingleton().m_bag.size() <= before) {
        return CommandResult::fail("the bought card did not come");
    }
    const fort::BagItemInfo* const bought = heroes_script::newestCard(cardId);
    context.print("bought card " + args[0] + " as bag " + text(bought ? bought->bagid : 0));
    return CommandResult::ok();
}

// ----- the battle slots ----------------------------------------------------------

CommandResult appoint(ScriptContext& context, const Args& args) {
    int bagId = 0;
    int slot = 0;
    if (!readInt(args[0], bagId) || !readInt(args[1], slot) || slot < 1 || slot > CardMgr::kHeroSlots) {
        return CommandResult::fail("BAG is a card's bag id, SLOT 1 to 7");
    }
    heroes_script::OpenedAppointment window(context);
    if (!window.ok()) {
        return CommandResult::fail(window.why);
    }
    HeroListUI& appointment = *window.get();
    UIButton* const tower = appointment.slots[static_cast<std::size_t>(slot - 1)].tower;
    if (!tower || !tower->isEnabled()) {
        return CommandResult::fail("slot " + args[1] + " has no working hero tower");
    }
    if (!CardMgr::getSingleton().getBagItem(bagId)) {
        return CommandResult::fail("no card with bag id " + args[0]);
    }
    // The card's portrait dropped on the tower, as the widget kit drops it.
    tower->setData(bagId);
    tower->callDropHandler();
    context.runFrames(1);
    context.print("slots:" + heroes_script::slotsLine());
    return CommandResult::ok();
}

CommandResult pressAppointmentButton(ScriptContext& context, bool automatic) {
    heroes_script::OpenedAppointment window(context);
    if (!window.ok()) {
        return CommandResult::fail(window.why);
    }
    UIButton* const button = automatic ? window.get()->autoButton : window.get()->dismissButton;
    if (!button) {
        return CommandResult::fail("the appointment window has no such button");
    }
    button->activate();
    context.runFrames(1);
    context.print("slots:" + heroes_script::slotsLine());
    return CommandResult::ok();
}

CommandResult autoappoint(ScriptContext& context, const Args&) {
    return pressAppointmentButton(context, true);
}

CommandResult dismissall(ScriptContext& context, const Args&) {
    return pressAppointmentButton(context, false);
}

}  // namespace


void addHeroCommands(CommandTable& table) {
    table.add("heroes", 0, "heroes", heroes);
    table.add("herolevel", 2, "herolevel BAG N", herolevel);
    table.add("buyhero", 1, "buyhero ID", buyhero);
    table.add("appoint", 2, "appoint BAG SLOT", appoint);
    table.add("autoappoint", 0, "autoappoint", autoappoint);
    table.add("dismissall", 0, "dismissall", dismissall);
}

}  // namespace host::script
