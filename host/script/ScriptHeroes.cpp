// The heroes: the hero window opened from the hero hall, levelling a card,
// promoting it, re-rolling and upgrading its skill, buying a hero, the card
// draw and the battle slots, each the screens' way: the building is selected
// on the map, the HUD's button opens the screen, the card is tapped in its
// strip and the screen's buttons are pressed. A command closes the screens it
// opened (the ones that were open stay). Cards are named by their bag id
// (the `state` printout lists them); slots are 1 to 7, left to right as the
// appointment window's towers stand.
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
#include "host/script/ScriptScreenKit.h"
#include "screens/hero/HeroListUI.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/JingjieUI.h"
#include "screens/hero/LotteryUI.h"
#include "screens/hero/SkillCZUI.h"
#include "screens/hero/SkillUpUI.h"
#include "screens/hero/ViewCard.h"
#include "screens/hero/ViewCeFeng.h"
#include "screens/hero/ViewHeroList.h"
#include "screens/hero/ViewSkillUp.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "lumen/atlas/MapFont2.h"
#include "ui/UIImgBMFont.h"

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
    // No OpenedHeroWindow here, since its destructor would close the window again. This command
    // leaves the window open, and the hero commands that follow find it open and leave it so.
    std::string why;
    if (!heroes_script::openHeroWindow(why)) {
        return CommandResult::fail(why);
    }
    context.runFrames(1);
    return CommandResult::ok();
}

// Looks the card up by its id each time, so no pointer to a card has to be kept while frames run
// and the bag may change. The stored level goes through shownLevel before it is printed.
std::string levelLine(int bagId) {
    const fort::BagItemInfo* const card = CardMgr::getSingleton().getBagItem(bagId);
    if (!card) {
        return "card " + text(bagId) + " has left the bag";
    }
    return "card " + text(bagId) + " level " + std::to_string(fort::shownLevel(card->curlevel)) + "/" +
           text(card->maxlevel) + ", exp " + text(card->exp) + "; pool " + text(CardMgr::getSingleton().m_totalexp);
}

// Presses the upgrade button N times with a frame after each press. It stops with a failure,
// naming the presses that went through, when the button disappears or a message box opens. Presses
// already made are not undone.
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
    // Cannot be null here: select succeeds only when the window exists and shows the card as
    // selected.
    HeroUI2& hero = *window.get();
    hero.pressHero(nullptr);
    for (int i = 0; i < presses; ++i) {
        // A hidden button is taken as the cap. i is the number of presses already made: with N 5
        // and the button gone after the third, the message says 3.
        if (!hero.upgradeButton || !hero.upgradeButton->isVisible()) {
            return CommandResult::fail(text(i) + " presses made: the card is at its cap (" + levelLine(bagId) + ")");
        }
        hero.upgradeButton->activate();
        // A box that opens on the press is the refusal. It is closed by its OK so that it does not
        // stay over the screen, and the refused press is not counted, as i has not moved on yet.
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

// A dialog's slide-out (half a second) run to its end.
void slideAway(ScriptContext& context) {
    // This makes 40 frames, ten more than the 30 of the slide itself.
    context.runFrames(kFramesPerSecond * 2 / 3);
}

// The card's tab of the hero window with the card selected; false with the reason.
bool cardOnTab(heroes_script::OpenedHeroWindow& window, int bagId, bool skillTab, std::string& why) {
    // The && keeps select from running on a window that did not open. Either step leaves its
    // reason in window.why, which is handed on to the caller.
    if (!window.ok() || !window.select(bagId)) {
        why = window.why;
        return false;
    }
    if (skillTab) {
        window.get()->pressSkill(nullptr);
    } else {
        window.get()->pressHero(nullptr);
    }
    return true;
}

// Selects the card on the hero tab, presses the promotion offer and then the button of the dialog
// it opens. Each refusal is read from the state of a button before the promotion itself is
// pressed.
CommandResult promote(ScriptContext& context, const Args& args) {
    int bagId = 0;
    if (!readInt(args[0], bagId)) {
        return CommandResult::fail("BAG is a card's bag id");
    }
    heroes_script::OpenedHeroWindow window(context);
    std::string why;
    if (!cardOnTab(window, bagId, false, why)) {
        return CommandResult::fail(why);
    }
    UIButton* const offer = window.get()->promotionButton;
    // A missing or hidden offer is taken to mean that the card has not reached its cap.
    if (!offer || !offer->isVisible()) {
        return CommandResult::fail("the card is below its cap: " + levelLine(bagId));
    }
    offer->activate();
    GameWorld* const world = heroes_script::host();
    JingjieUI* const dialog = world ? world->jingjieUI.get() : nullptr;
    if (!dialog || !dialog->promoteButton) {
        return CommandResult::fail(screens::notOpened("the promotion"));
    }
    // A disabled button is how the dialog shows that the soul does not cover the price.
    if (!dialog->promoteButton->isEnabled()) {
        // Copied before the dialog closes, because the dialog may be gone once the slide-out has
        // run.
        const std::string price = text(dialog->price);
        dialog->menuCloseCallback(nullptr);
        slideAway(context);
        return CommandResult::fail("too little soul: " + text(CardMgr::getSingleton().m_hun) + " of " + price);
    }
    dialog->promoteButton->activate();
    context.runFrames(1);
    context.print(levelLine(bagId) + ", soul " + text(CardMgr::getSingleton().m_hun));
    return CommandResult::ok();
}

// The talent printed is the card's skill2; skillLine prints skilllevel and skillexp, which are
// separate fields.
std::string talentLine(int bagId) {
    const fort::BagItemInfo* const card = CardMgr::getSingleton().getBagItem(bagId);
    return card ? "card " + text(bagId) + " talent " + text(card->skill2) : "card " + text(bagId) + " has left the bag";
}

// Opens the re-roll dialog from the skill tab, presses its button and waits for the notice that
// the card's skill has changed. The dialog is closed on success, on refusal and when the answer
// does not come.
CommandResult reroll(ScriptContext& context, const Args& args) {
    int bagId = 0;
    if (!readInt(args[0], bagId)) {
        return CommandResult::fail("BAG is a card's bag id");
    }
    heroes_script::OpenedHeroWindow window(context);
    std::string why;
    if (!cardOnTab(window, bagId, true, why)) {
        return CommandResult::fail(why);
    }
    window.get()->rerollButton->activate();
    GameWorld* const world = heroes_script::host();
    SkillCZUI* const dialog = world ? world->skillCZUI.get() : nullptr;
    if (!dialog || !dialog->rerollButton) {
        return CommandResult::fail(screens::notOpened("the skill re-roll"));
    }
    // The button stays disabled while an earlier re-roll is waiting, so nothing is pressed and the
    // dialog is closed again.
    if (!dialog->rerollButton->isEnabled()) {
        dialog->menuCloseCallback(nullptr);
        slideAway(context);
        return CommandResult::fail("an earlier re-roll still waits for its answer");
    }
    // The waiter has to exist before the press; one made afterwards could miss an answer that
    // comes at once.
    const NotifyWaiter answered(fort::NotifyId::CardSkillChanged);
    dialog->rerollButton->activate();
    // A box right after the press means the gems did not suffice. The box is closed first, then
    // the dialog beneath it, and no answer is waited for.
    if (world->msgUI_break) {
        world->msgUI_break->menuCloseCallback(nullptr);
        dialog->menuCloseCallback(nullptr);
        slideAway(context);
        return CommandResult::fail("too few gems");
    }
    const bool came = heroes_script::waitFor(context, answered, kAnswerSeconds);
    // Asks the world again instead of using dialog: up to 900 frames have run, and the dialog may
    // have closed meanwhile.
    if (world->skillCZUI) {
        world->skillCZUI->menuCloseCallback(nullptr);
        slideAway(context);
    }
    // Checked after the closing so that a missing answer does not leave the dialog open.
    if (!came) {
        return CommandResult::fail("the new skill did not come");
    }
    context.print(talentLine(bagId));
    return CommandResult::ok();
}

std::string skillLine(int bagId) {
    const fort::BagItemInfo* const card = CardMgr::getSingleton().getBagItem(bagId);
    return card ? "card " + text(bagId) + " skill level " + std::to_string(fort::shownLevel(card->skilllevel)) +
                      ", exp " + text(card->skillexp)
                : "card " + text(bagId) + " has left the bag";
}

// A material's cell of the strip, scrolled to and its button tapped.
bool chooseMaterial(ViewSkillUp& strip, SkillUpUI& dialog, int bagId, std::string& why) {
    const std::size_t row = strip.rowOf(bagId);
    engine::TableView* const table = strip.tableView.get();
    // The strip lists the cards that can be fed, so a row past its end means that this one is not
    // offered.
    if (!table || row >= strip.rowBagIds.size()) {
        why = "card " + std::to_string(bagId) + " cannot be fed (in a battle slot, the card itself, or not in the bag)";
        return false;
    }
    // Scrolled first, so that the table can give the row's cell; the cell's first button is the
    // one to tap.
    table->setContentOffset(engine::Vec2(-table->cellOrigin(row).x, 0));
    engine::TableViewCell* const cell = table->cellAtIndex(row);
    UIButton* const pick = cell ? heroes_script::firstButtonIn(*cell) : nullptr;
    if (!pick) {
        why = "the strip did not build the card's cell";
        return false;
    }
    pick->activate();
    // The press itself returns nothing, so the dialog's list of materials is asked whether the
    // card was taken.
    if (!dialog.materials.has(bagId)) {
        why = "card " + std::to_string(bagId) + " was not taken (five at most)";
        return false;
    }
    return true;
}

// The first id is the card to improve and the rest are fed to it: "skillup 12 30 31" feeds 30 and
// 31 to card 12. All ids are read before a window opens, so a bad one leaves the screens
// untouched.
CommandResult skillup(ScriptContext& context, const Args& args) {
    std::vector<int> ids;
    for (const std::string& arg : args) {
        int id = 0;
        if (!readInt(arg, id)) {
            return CommandResult::fail("BAG and MATERIAL are cards' bag ids");
        }
        ids.push_back(id);
    }
    heroes_script::OpenedHeroWindow window(context);
    std::string why;
    // ids[0] exists because the command is registered for two to six arguments.
    if (!cardOnTab(window, ids[0], true, why)) {
        return CommandResult::fail(why);
    }
    window.get()->skillUpButton->activate();
    GameWorld* const world = heroes_script::host();
    SkillUpUI* const dialog = world ? world->skillUpUI.get() : nullptr;
    ViewSkillUp* const strip = world ? world->viewSkillUp.get() : nullptr;
    if (!dialog || !strip) {
        return CommandResult::fail(screens::notOpened("the skill upgrade"));
    }
    for (std::size_t i = 1; i < ids.size(); ++i) {
        // One refused material gives up the whole upgrade: the dialog closes before its upgrade
        // button is pressed, so the materials chosen so far are not fed.
        if (!chooseMaterial(*strip, *dialog, ids[i], why)) {
            dialog->menuCloseCallback(nullptr);
            return CommandResult::fail(why);
        }
    }
    dialog->upgradeButton->activate();
    context.runFrames(1);
    dialog->menuCloseCallback(nullptr);
    context.print(skillLine(ids[0]));
    return CommandResult::ok();
}

// ----- the card draw ---------------------------------------------------------------

CommandResult draw(ScriptContext& context, const Args& args) {
    int type = 0;
    // The range check also protects the index into drawButtons below.
    if (!readInt(args[0], type) || type < 0 || type > 2) {
        return CommandResult::fail("the draw is 0 (one card for soul), 1 (one for gems) or 2 (three for gems)");
    }
    GameWorld* const world = heroes_script::host();
    if (!world || !world->mainUI || !world->mainUI->lotteryButton) {
        return CommandResult::fail("the home HUD is not shown");
    }
    world->mainUI->lotteryButton->activate();
    LotteryUI* const dialog = world->lotteryUI.get();
    if (!dialog || !dialog->drawButtons[static_cast<std::size_t>(type)]) {
        return CommandResult::fail(screens::notOpened("the card draw"));
    }
    // Remembers the highest bag id so that the new cards can be told apart later: if it is 40,
    // cards 41 and 42 found after the draw are the drawn ones. An empty bag gives 0, and every
    // positive id then counts as new.
    const int before = CardMgr::getSingleton().m_bag.empty() ? 0 : heroes_script::highestBagId();
    // The server answers with either cards or a refusal, so both notices are listened for, and
    // both waiters are set up before the press.
    const NotifyWaiter drawn(fort::NotifyId::CardDrawn);
    const NotifyWaiter refused(fort::NotifyId::CardDrawRefused);
    dialog->drawButtons[static_cast<std::size_t>(type)]->activate();
    if (world->msgUI_break) {
        // Read before the box is closed, while the type still belongs to this box.
        const int box = player().m_msgBoxType;
        world->msgUI_break->menuCloseCallback(nullptr);
        dialog->menuCloseCallback(nullptr);
        slideAway(context);
        return CommandResult::fail(box == MsgUI_break::kNoSouls ? "too little soul" : "too few gems");
    }
    const bool came = screens::waitUntil(context, [&] { return drawn.seen() || refused.seen(); });
    std::string refusal;
    const UIImgBMFont* const refusalLine = world->lotteryUI ? world->lotteryUI->refusalText : nullptr;
    // The refusal's text is copied while the dialog still exists, as it is closed next. In the
    // other cases, a refusal without text among them, a second of frames runs instead.
    if (refused.seen() && refusalLine && refusalLine->getLabel()) {
        refusal = refusalLine->getLabel()->getString();
    } else {
        context.runFrames(kFramesPerSecond);  // the reveal
    }
    if (world->lotteryUI) {
        world->lotteryUI->menuCloseCallback(nullptr);
        slideAway(context);
    }
    // Tested before came, which is true for a refusal as well: the wait ends on either notice.
    if (refused.seen()) {
        return CommandResult::fail("the server refused the draw: " + refusal + " (soul " +
                                   text(CardMgr::getSingleton().m_hun) + ", gems " + text(player().m_myInfo.gem) + ")");
    }
    if (!came) {
        return CommandResult::fail("the drawn cards did not come");
    }
    std::string line = "drew";
    for (const fort::BagItemInfo& card : CardMgr::getSingleton().m_bag) {
        // Bag ids above the remembered one belong to the cards that have come since.
        if (card.bagid > before) {
            line += " bag " + text(card.bagid) + " (card " + text(card.cardid) + ")";
        }
    }
    context.print(line);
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
    // Brings up the shop page of the hero window; the list is looked up after this press.
    hero.pressJP(nullptr);
    GameWorld* const world = heroes_script::host();
    ViewHeroList* const shop = world ? world->viewHeroList.get() : nullptr;
    if (!shop) {
        return CommandResult::fail("the hero shop is not shown");
    }
    // The last digit of the card id chooses the list: 1203 gives 3 and shows the showJY list, 1202
    // gives 2 and shows the showPT one. The switch comes before the search because shopButtonOf
    // looks through the cards the shop lists at that moment.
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
    // The number of cards before the purchase, compared after the answer to see whether the bag
    // has grown.
    const std::size_t before = CardMgr::getSingleton().m_bag.size();
    portrait->activate();
    // Pressing the portrait does not buy yet. It opens a message box, and the box's type tells
    // whether it asks for confirmation or refuses.
    if (!world->msgUI_break) {
        return CommandResult::fail("no confirmation opened");
    }
    const int type = player().m_msgBoxType;
    // Any type other than the purchase question is a refusal: kNoSouls is reported as too little
    // soul, the rest as too few gems.
    if (type != MsgUI_break::kBuyHero) {
        world->msgUI_break->menuCloseCallback(nullptr);
        return CommandResult::fail(type == MsgUI_break::kNoSouls ? "too little soul" : "too few gems");
    }
    // Set up before OK is pressed, since that press is what starts the purchase.
    const NotifyWaiter arrived(fort::NotifyId::CardBagArrived);
    world->msgUI_break->menuOKCallback(nullptr);
    // The notice alone is not enough: a bag that arrives without having grown counts as a failure
    // too.
    if (!heroes_script::waitFor(context, arrived, kAnswerSeconds) || CardMgr::getSingleton().m_bag.size() <= before) {
        return CommandResult::fail("the bought card did not come");
    }
    // The player may own other copies of this card, so the one with the highest bag id is taken as
    // the bought one. If none is found, 0 is printed.
    const fort::BagItemInfo* const bought = heroes_script::newestCard(cardId);
    context.print("bought card " + args[0] + " as bag " + text(bought ? bought->bagid : 0));
    return CommandResult::ok();
}

// ----- the battle slots ----------------------------------------------------------

CommandResult appoint(ScriptContext& context, const Args& args) {
    int bagId = 0;
    int slot = 0;
    // The bounds matter beyond the message: slot - 1 becomes an array index below.
    if (!readInt(args[0], bagId) || !readInt(args[1], slot) || slot < 1 || slot > CardMgr::kHeroSlots) {
        return CommandResult::fail("BAG is a card's bag id, SLOT 1 to 7");
    }
    heroes_script::OpenedAppointment window(context);
    if (!window.ok()) {
        return CommandResult::fail(window.why);
    }
    HeroListUI& appointment = *window.get();
    // Slots are typed from 1 and stored from 0, so SLOT 3 is slots[2]. A missing or disabled tower
    // refuses the card.
    UIButton* const tower = appointment.slots[static_cast<std::size_t>(slot - 1)].tower;
    if (!tower || !tower->isEnabled()) {
        return CommandResult::fail("slot " + args[1] + " has no working hero tower");
    }
    // Checked before the drop, so the tower is not given an id that no card in the bag has.
    if (!CardMgr::getSingleton().getBagItem(bagId)) {
        return CommandResult::fail("no card with bag id " + args[0]);
    }
    // The card's portrait dropped on the tower, as the widget kit drops it.
    tower->setData(bagId);
    // Called after setData, so that the card's id is already on the tower when the handler runs.
    // The slots are printed a frame later from CardMgr, which shows what was really taken.
    tower->callDropHandler();
    context.runFrames(1);
    context.print("slots (bag ids)" + heroes_script::slotsLine());
    return CommandResult::ok();
}

// The shared body of autoappoint and dismissall, which differ in the button alone. The slots are
// printed after the press whether or not it changed them.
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
    context.print("slots (bag ids)" + heroes_script::slotsLine());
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
    table.add("promote", 1, "promote BAG", promote);
    table.add("reroll", 1, "reroll BAG", reroll);
    // Registered once for each count from 2 to 6, the card plus one to five materials. A
    // kOneOrMore entry would also accept the card without a material, or more than five of them.
    for (int materials = 1; materials <= 5; ++materials) {
        table.add("skillup", materials + 1, "skillup BAG MATERIAL...", skillup);
    }
    table.add("draw", 1, "draw 0|1|2", draw);
    table.add("buyhero", 1, "buyhero ID", buyhero);
    table.add("appoint", 2, "appoint BAG SLOT", appoint);
    table.add("autoappoint", 0, "autoappoint", autoappoint);
    table.add("dismissall", 0, "dismissall", dismissall);
}

}  // namespace host::script
