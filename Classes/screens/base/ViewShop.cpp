/*
 * Shows one shop category as a table of cells and carries out the purchase when a cell is tapped.
 * An item id below 1 stands for a top-up in category 1 or a shield in category 6, and an id from 1
 * up is a building; both filling and buying branch on that same test, so the two must stay in
 * step. Cells keep their buttons and description panels in weak vectors parallel to itemIds,
 * filled when a cell is built and emptied when it is recycled. Prices and limits are read from the
 * player's state while a cell is being filled, so a change shows up only after a rebuild.
 */
#include "screens/base/ViewShop.h"

#include <algorithm>
#include <string>

#include "engine/actions/Eases.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/MoneyCode.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/base/BuildingDescription.h"
#include "screens/base/ScreenKit.h"
#include "screens/base/ShopRules.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

using base_screens::at;
using base_screens::frameOf;

constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 1;
constexpr float kBackHeight = 354;  // the background of a cell
// The width within which a picture is centred: one 200 wide starts at x 35.
constexpr float kPictureRoom = 270;

fort::LogicInfo& state() {
    return fort::LogicInfo::getSingleton();
}

namespace steps = fort::guide_steps;

// A cell built while the list is open: the tutorial's pointer at a cell shows
// again, so the arrow moves to the new row and its button alone reacts until
// the row is bought.
void pointAtCellAgain() {
    // Each move leads from a step to itself, so nothing advances; the step is merely shown again.
    // The gold cell is tried first, then the building cells, stopping at the first one the guide
    // accepts.
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    if (guide.advance({{steps::resources::kGoldCell, steps::resources::kGoldCell}})) {
        return;
    }
    for (const steps::ShopBuild& build : steps::kShopBuilds) {
        if (guide.advance({{build.cell, build.cell}})) {
            return;
        }
    }
}

// A building bought: the tutorial points at the build-confirm OK.
void pointAtConfirm() {
    for (const steps::ShopBuild& build : steps::kShopBuilds) {
        // The guide accepts the move only from the matching cell step, so a purchase outside the
        // tutorial leaves it where it is.
        if (fort::GuideMgr::getSingleton().advance({{build.cell, build.confirm}})) {
            return;
        }
    }
}

// A price in its text, red when the player has less, with the money's icon
// after its digits.
void showPrice(UIForm& form, UIImgBMFont* text, const std::string& shown, int have, int price, const char* icon) {
    // A missing text does not stop the icon from being placed.
    if (text) {
        text->setString(shown);
        base_screens::paintPrice(text, have, price);
    }
    // Ten units per character: "250" puts the icon at x 170, and an empty text leaves it at 140.
    const float digits = static_cast<float>(shown.size());
    if (UIImage* const image = at(form.addImage(frameOf(icon), 0), 10 * digits + 140, 13)) {
        image->setAnchorPoint(engine::Vec2(0, 0));
    }
}

const char* moneyIcon(int moneyCode) {
    switch (moneyCode) {
        case fort::MoneyCode::Gem: return "ui_icon_gem";
        case fort::MoneyCode::Oil: return "ui_icon_oil";
        // Gold and any code not listed above share this icon.
        default: return "ui_icon_money";
    }
}

const fort::BuildingInfo* rowOfItem(int id, int category) {
    const fort::BuildingInfo* const row = fort::BuildingMgr::getSingleton().getBuildingInfo(id);
    // A null result is passed on, so callers must test it. The warning is written at each lookup,
    // including when a cell is rebuilt.
    if (!row) {
        engine::logWarning("shop item %d of category %d has no building-table row; shown as unavailable", id,
                           category);
    }
    return row;
}

}  // namespace

ViewShop* ViewShop::create(int category, float width, float height, const std::vector<int>& items) {
    return engine::createInitialized<ViewShop>(category, width, height, items);
}

// Copies the item ids and prepares the per-row vectors before the table exists, then loads and
// centres the table. False means that either the base dialog or the table could not be set up.
bool ViewShop::init(int categoryOfList, float width, float height, const std::vector<int>& items) {
    if (!DialogList::init()) {
        return false;
    }
    listReady = false;
    category = categoryOfList;
    itemIds = items;
    // All four vectors need one slot per item before reloadData(), because cellAt() and the fill
    // methods index them by row without growing them.
    bgButtons.assign(items.size(), {});
    infoButtons.assign(items.size(), {});
    descPanels.assign(items.size(), {});
    descTexts.assign(items.size(), {});
    engine::TableView* const table = base_screens::addListTable(*this, *this, *this, engine::Size(width, height));
    if (!table) {
        return false;
    }
    tableView = table;
    table->reloadData();
    const engine::Size window = base_screens::windowSize();
    table->setPosition((window.width - width) / 2, (window.height - height) / 2);
    // Raised only after the first load, so the cells built by it do not touch the tutorial.
    listReady = true;
    return true;
}

std::size_t ViewShop::cellCount(engine::TableView&) {
    return itemIds.size();
}

engine::Size ViewShop::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::TableViewCell* ViewShop::cellAt(engine::TableView& table, std::size_t index) {
    // A cell is built afresh each time it comes into view.
    const auto [cell, form] = base_screens::listCell(table, FormId::Shop, engine::Vec2(0, 20));
    // The cell is returned even when it cannot be filled, so the table still has one for this row.
    if (!form || index >= itemIds.size()) {
        return cell;
    }

    // The background depends on the category alone: 1 and 6 have their own, the rest share one.
    const char* const back = category == 1 ? "ui_shop_smallback2"
                             : category == 6 ? "ui_shop_smallback3"
                                             : "ui_shop_smallback";
    UIButton* const button = form->addButton(frameOf(back), this, &ViewShop::menuBtn0Callback, 0);
    if (at(button, 15, 0)) {
        button->setAnchorPoint(engine::Vec2(0, 0));
        // menuBtn0Callback() reads the row back from this number, without searching the button
        // vector.
        button->setData(static_cast<std::int32_t>(index));
    }
    // Must precede the fill methods, which fetch the button from this slot to disable it.
    bgButtons[index] = button;
    UIImgBMFont* const name = at(form->addImgBMFont("", 24, 300, kAlignLeft, 1), 25, 300);
    UIImgBMFont* const price = at(form->addImgBMFont("", 24, 300, kAlignCentre, 1), -10, 27);

    const int id = itemIds[index];
    // An id below 1 in a category other than 1 and 6 matches no branch: the cell keeps its
    // background and empty texts, and a tap on it does nothing.
    if (category == 1 && id < 1) {
        fillTopUp(*form, index, name, price);
    } else if (category == 6 && id < 1) {
        fillShield(*form, index, name, price);
    } else if (id >= 1) {
        fillBuilding(*form, index, name, price);
    }
    GameWorld* const world = base_screens::host();
    // Besides the first load, this leaves out a list that is not the one the host currently shows.
    if (listReady && world && world->viewShop.get() == this) {
        pointAtCellAgain();
    }
    return cell;
}

void ViewShop::fillTopUp(UIForm& form, std::size_t row, UIImgBMFont* name, UIImgBMFont* price) {
    const fort::UserInfo& me = state().m_myInfo;
    // Rows 0 to 2 sell gold and the later ones grain; buyTopUp() makes the same split.
    const bool gold = row < 3;
    // The offer depends on what the player holds and can store, so it must be worked out again
    // after a purchase.
    const shop_rules::TopUp offer = shop_rules::topUp(static_cast<int>(row), gold ? me.gold : me.oil,
                                                      gold ? me.maxGold : me.maxOil);
    if (UIImage* const picture = form.addImage(frameOf(lumen::formatText("ui_shop_%02d", offer.picture)), 0)) {
        picture->setAnchorPoint(engine::Vec2(0, 0));
        picture->setPosition((kPictureRoom - static_cast<float>(picture->getWidth())) / 2, 70);
    }
    if (UIImage* const icon = form.addImage(frameOf(gold ? "ui_icon_money" : "ui_icon_oil"), 0)) {
        icon->setAnchorPoint(engine::Vec2(0, 0));
        icon->setPosition(40, gold ? 229 : 240);
    }
    if (UIImgBMFont* const amount = at(form.addImgBMFont("", 20, 140, kAlignCentre, 1), 70, 252)) {
        amount->setString(lumen::formatText("%d", offer.amount));
    }
    if (name) {
        name->setString(offer.name);
    }
    // The gem price is derived from the amount, with the same call that buyTopUp() uses, so the
    // cell and the question agree while the player's stock is unchanged.
    const int gems = fort::LogicInfo::countOther2Gem(offer.amount);
    showPrice(form, price, lumen::formatText("%d", gems), me.gem, gems, "ui_icon_gem_m");
    // An offer can be disabled whatever the gem count; too few gems merely turn the price red.
    if (UIButton* const button = bgButtons[row].get(); button && offer.disabled) {
        button->setEnabled(false);
    }
}

void ViewShop::fillShield(UIForm& form, std::size_t row, UIImgBMFont* name, UIImgBMFont* price) {
    // A shield depends on its row alone. Its button stays enabled even when gems are short,
    // because payProtectTime() decides that at the purchase.
    const shop_rules::Shield& shield = shop_rules::shield(static_cast<int>(row));
    if (UIImage* const picture = form.addImage(frameOf(lumen::formatText("ui_shop_6%d", static_cast<int>(row) + 1)), 0)) {
        picture->setAnchorPoint(engine::Vec2(0, 0));
        picture->setPosition((300 - static_cast<float>(picture->getWidth())) / 2, 100);
    }
    if (name) {
        name->setString(shield.name);
    }
    showPrice(form, price, lumen::formatText("%d", shield.gems), state().m_myInfo.gem, shield.gems, "ui_icon_gem_m");
}

void ViewShop::fillBuilding(UIForm& form, std::size_t row, UIImgBMFont* name, UIImgBMFont* price) {
    const int id = itemIds[row];
    const fort::BuildingInfo* const info = rowOfItem(id, category);
    UIButton* const button = bgButtons[row].get();
    // Without a table row there is neither price nor limit to show, so the cell stays bare and its
    // button is dead.
    if (!info) {
        if (button) {
            button->setEnabled(false);
        }
        return;
    }
    const fort::LogicInfo& player = state();
    const int code = codeOf(row);
    const int cur = player.getBuildCurNum(code);
    const int max = player.getBuildMaxNum(code);
    // Category 5 takes the picture's name from the row. Elsewhere the last two digits of the id
    // are dropped, so id 1203 shows "ui_shop_12".
    const std::string pictureName = category == 5 ? "ui_shop_" + info->resName : lumen::formatText("ui_shop_%d", id / 100);
    if (UIImage* const picture = form.addImage(frameOf(pictureName), 0)) {
        picture->setAnchorPoint(engine::Vec2(0, 0));
        // Centred on the background, then raised by 15: a picture 200 high starts at y 92.
        picture->setPosition((kPictureRoom - static_cast<float>(picture->getWidth())) / 2,
                             (kBackHeight - static_cast<float>(picture->getHeight())) / 2 + 15);
    }
    (void)name;  // the row's name has a text of its own, a little lower
    if (UIImgBMFont* const title = at(form.addImgBMFont("", 22, 300, kAlignLeft, 1), 25, 305)) {
        title->setString(info->name);
    }
    if (UIImgBMFont* const time = at(form.addImgBMFont("", 20, 200, kAlignCentre, 1), -15, 75)) {
        time->setString(fort::LogicInfo::getBuildingTime(id));
    }
    // The worker hut costs more with every hut: the price shown is the one charged.
    int cost = info->buildCost;
    std::string shown = lumen::formatText("%d", cost);
    // At the limit of huts the price text is left empty, though the icon still appears; below it,
    // the price for the next hut replaces the one from the table row.
    if (code == shop_rules::kWorkerHutCode) {
        cost = player.countCurWorkerBuildingPrice();
        shown = cur >= shop_rules::kMostWorkerHuts ? std::string() : lumen::formatText("%d", cost);
    }
    showPrice(form, price, shown, player.getMoney(info->buildResource), cost, moneyIcon(info->buildResource));
    // A maximum of 0 would read as "0/0", so the count is left out.
    if (max > 0) {
        if (UIImgBMFont* const count = at(form.addImgBMFont("", 20, 140, kAlignCentre, 1), 150, 75)) {
            count->setString(lumen::formatText("%d/%d", cur, max));
        }
    }
    // Combines the number owned, the present maximum and the town hall levels into one verdict.
    // The text saying why comes with its own x, as the wordings differ in length.
    const shop_rules::Limit limit = shop_rules::buildingLimit(
        cur, max, info->townHallLevel, player.getBuildTownMaxNum(code, 10), player.getBuildNextTownLevel(code, cur));
    if (!limit.buyable) {
        if (button) {
            button->setEnabled(false);
        }
        if (UIImgBMFont* const why = at(form.addImgBMFont("", 26, 400, kAlignLeft, 1), limit.x, 180)) {
            why->setString(limit.text);
        }
    }
    // Added last, also for a building that cannot be bought, so its description remains readable.
    addDescription(form, row, id);
}

void ViewShop::addDescription(UIForm& form, std::size_t row, int id) {
    // Without a description neither the panel nor the info button is made, and the row's slots
    // stay empty.
    const std::optional<BuildingDescription> description = BuildingDescription::of(id);
    if (!description) {
        return;
    }
    UIButton* const panel = form.addButton(frameOf("ui_shop_smallback4"), this, &ViewShop::showInfo2, 20);
    if (at(panel, 15, 0)) {
        panel->setAnchorPoint(engine::Vec2(0, 0));
        // The panel starts hidden. The info button shows it through showInfo1(), and tapping the
        // panel itself hides it through showInfo2().
        panel->setVisible(false);
        if (UIImgBMFont* const text = at(form.addImgBMFont(panel, "", 20, 200, kAlignLeft, 21), 30, 260)) {
            text->setString(lumen::formatText("描述: \n   %s", description->desc));
            descTexts[row] = text;
        }
    }
    descPanels[row] = panel;
    infoButtons[row] = at(form.addButton(frameOf("ui_main_img_info"), this, &ViewShop::showInfo1, 0), 195, 286);
}

// Drops the row's references when its cell leaves the view; cellAt() sets them again when the row
// comes back. An open description is therefore closed after scrolling away and back.
void ViewShop::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    const std::size_t row = cell.index();
    if (row < itemIds.size()) {
        bgButtons[row].reset();
        infoButtons[row].reset();
        descPanels[row].reset();
        descTexts[row].reset();
    }
}

// A sender that is not found gives the vector's size, which the callers' range test then rejects.
std::size_t ViewShop::rowOf(const std::vector<engine::WeakPtr<UIButton>>& buttons, const engine::Ref* sender) {
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [sender](const engine::WeakPtr<UIButton>& button) { return button.get() == sender; });
    return static_cast<std::size_t>(found - buttons.begin());
}

void ViewShop::showInfo1(engine::Ref* sender) {
    const std::size_t row = rowOf(infoButtons, sender);
    // The vectors have equal length, so testing against descPanels also rules out a sender missing
    // from infoButtons.
    if (row < descPanels.size()) {
        base_screens::setShown(descPanels[row].get(), true);
    }
}

void ViewShop::showInfo2(engine::Ref* sender) {
    const std::size_t row = rowOf(descPanels, sender);
    if (row < descPanels.size()) {
        base_screens::setShown(descPanels[row].get(), false);
    }
}

void ViewShop::menuBtn0Callback(engine::Ref* sender) {
    const auto* const button = dynamic_cast<const UIButton*>(sender);
    // A sender that is not a button, or whose number lies outside the items, is ignored before the
    // number is used as an index.
    if (!button || button->getData() < 0 || static_cast<std::size_t>(button->getData()) >= itemIds.size()) {
        return;
    }
    const std::size_t row = static_cast<std::size_t>(button->getData());
    const int id = itemIds[row];
    // The same tests in the same order as in cellAt(), so a tap buys what the cell displays.
    if (category == 1 && id < 1) {
        buyTopUp(row);
    } else if (category == 6 && id < 1) {
        buyShield(row);
    } else if (id >= 1) {
        buyBuilding(row);
    }
}

void ViewShop::buyTopUp(std::size_t row) {
    const fort::UserInfo& me = state().m_myInfo;
    const bool gold = row < 3;
    // Worked out anew instead of kept from the cell, since gold and grain may have changed since
    // the cell was built.
    const shop_rules::TopUp offer = shop_rules::topUp(static_cast<int>(row), gold ? me.gold : me.oil,
                                                      gold ? me.maxGold : me.maxOil);
    const int gems = fort::LogicInfo::countOther2Gem(offer.amount);
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    // Row 2 is the last of the gold rows. This shortcut applies only while the tutorial stands at
    // the gold cell; at other times the row asks like its neighbours.
    if (row == 2 && guide.isAt(steps::resources::kGoldCell)) {
        // The tutorial's gold purchase asks nothing.
        guide.refresh(steps::resources::kGoldClose);
        // A result of 1 rebuilds the top-up cells, whose amounts and prices depend on the new
        // stock.
        if (state().getGoldEx(gems) == 1) {
            updataShop1();
        }
        return;
    }
    // Nothing is paid here: the box receives the offer's message type, the question and the host.
    MsgUI_break::show(offer.messageType, shop_rules::topUpQuestion(gold, gems, offer.amount), base_screens::host(),
                      MsgUI_break::kRetryNone);
}

void ViewShop::buyShield(std::size_t row) {
    // A tap that does not pass is dropped before the payment, so it cannot charge the gems a
    // second time.
    if (!m_press.pass()) {
        return;
    }
    const shop_rules::Shield& shield = shop_rules::shield(static_cast<int>(row));
    // Payment and refusal are one call, so the gems are not tested separately beforehand. On false
    // the player sees the box for missing gems and no confirmation.
    if (!state().payProtectTime(shield.days)) {
        MsgUI_break::show(MsgUI_break::kNoGems, "", nullptr, MsgUI_break::kRetryNone);
        return;
    }
    MsgUI_break::show(MsgUI_break::kBought, base_screens::viewText(shield.boughtKey), base_screens::host(),
                      MsgUI_break::kRetryNone);
}

void ViewShop::buyBuilding(std::size_t row) {
    const int id = itemIds[row];
    const fort::BuildingInfo* const info = rowOfItem(id, category);
    if (!info) {
        return;
    }
    const fort::UserInfo& me = state().m_myInfo;
    // Tests the storage capacity, not the gold held: with room for 1000, a price of 1500 could
    // never be saved up. A shortage of money is not tested in this method.
    if (info->buildResource == fort::MoneyCode::Gold && me.maxGold < info->buildCost) {
        base_screens::toast(base_screens::viewText("uplevel_error_gold"));
        return;
    }
    if (info->buildResource == fort::MoneyCode::Oil && me.maxOil < info->buildCost) {
        base_screens::toast(base_screens::viewText("uplevel_error_oil"));
        return;
    }
    // Comes after the refusals, so a tap that only produced a toast does not use up the pass.
    if (!m_press.pass()) {
        return;
    }
    const engine::RefPtr<ViewShop> keep(this);  // the host removes the list
    state().addBuilding(id, -1, -1);
    // Moves the tutorial on before the shop is hidden, while it still stands at the cell step.
    pointAtConfirm();
    if (GameWorld* const world = base_screens::host()) {
        world->hideTypeShop();
        world->hideShop();
    }
}

// Rebuilds the top-up rows so that their amounts, prices and disabled state follow the player's
// present stock. Other categories return at once, and the second bound covers a list shorter than
// the top-up rows.
void ViewShop::updataShop1() {
    engine::TableView* const table = tableView.get();
    if (!table || category != 1) {
        return;
    }
    for (std::size_t row = 0; row < static_cast<std::size_t>(shop_rules::kTopUpRows) && row < itemIds.size(); ++row) {
        table->updateCellAtIndex(row);
    }
}

void ViewShop::showFX(engine::Vec2 target) {
    if (engine::TableView* const table = tableView.get()) {
        // Starts at the window's top edge above the target, so the list drops straight down.
        dialog_slide::slideIn(*table, engine::Vec2(target.x, base_screens::windowSize().height), target);
    }
}

void ViewShop::closeFX() {
    if (engine::TableView* const table = tableView.get()) {
        // Leaves through the bottom, one window height below zero, while shrinking to half size
        // over the same time. Removing the list is left to the caller.
        table->runAction(engine::EaseBackIn::create(
            engine::MoveTo::create(dialog_slide::kSeconds,
                                   engine::Vec2(table->position().x, -base_screens::windowSize().height))));
        table->runAction(engine::ScaleTo::create(dialog_slide::kSeconds, 0.5f));
    }
}
