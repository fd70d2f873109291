/*
 * Shows a catalogue of hero cards as a table and handles its info and buy buttons. fill sets the
 * row ids and sizes two button lists to match, then a reload makes the table ask cellAt for cells.
 * A pressed button is looked up in its list to get the row, and the row gives the card id. Both
 * presses leave the choice in CardMgr before a popup or message box opens.
 */
#include "screens/hero/ViewHeroList.h"

#include <algorithm>

#include "engine/actions/Eases.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/gui/TableViewCell.h"
#include "fort/card/CardMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroScreens.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using hero_screens::addText;
using hero_screens::at;
using hero_screens::cards;
using hero_screens::frameOf;
using lumen::MapFont2;

// The art of a cell is placed relative to this point: the portrait at (10, 95) and the plate under
// it at (-10, 65).
const engine::Vec2 kHaloCentre(110, 215);

}  // namespace

ViewHeroList* ViewHeroList::create(float width, float height) {
    return engine::createInitialized<ViewHeroList>(width, height);
}

// The rows are filled before the table exists, because cellCount answers from cardIds. tableView
// is set before the reload, because cellAt hands it to the buttons. The slide comes last, since it
// replaces the position just set with its starting point.
bool ViewHeroList::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    fill(hero_shop_rules::Catalogue::Ordinary);
    engine::TableView* const table = base_screens::addListTable(*this, *this, *this, engine::Size(width, height));
    if (!table) {
        return false;
    }
    tableView = table;
    table->reloadData();
    const engine::Vec2 place = hero_screens::centredOrigin(width, height);
    table->setPosition(place);
    showFX(place);
    return true;
}

// Keeps cardIds and both button lists the same length, which lets one index serve all three. A
// caller with a table must reload it afterwards, or its cells go on showing the former catalogue.
void ViewHeroList::fill(hero_shop_rules::Catalogue which) {
    mode = which;
    cardIds = hero_shop_rules::catalogue(which, cards().m_colourLists);
    infoButtons.assign(cardIds.size(), nullptr);
    buyButtons.assign(cardIds.size(), nullptr);
}

void ViewHeroList::showPT() {
    fill(hero_shop_rules::Catalogue::Ordinary);
    if (engine::TableView* const table = tableView.get()) {
        table->reloadData();
    }
}

void ViewHeroList::showJY() {
    fill(hero_shop_rules::Catalogue::Elite);
    if (engine::TableView* const table = tableView.get()) {
        table->reloadData();
    }
}

std::size_t ViewHeroList::cellCount(engine::TableView&) {
    return cardIds.size();
}

engine::Size ViewHeroList::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

// Without a form to draw on, or with a card id the catalogue does not know, the cell is returned
// as it is and no button is recorded for the row.
engine::TableViewCell* ViewHeroList::cellAt(engine::TableView& table, std::size_t index) {
    const base_screens::ListCell made = base_screens::listCell(table, FormId::HeroUI2, engine::Vec2(0, 0));
    const fort::CardInfo* const row = index < cardIds.size() ? cards().getNode(cardIds[index]) : nullptr;
    if (!made.form || !row) {
        return made.cell;
    }
    UIForm& form = *made.form;
    hero_screens::addSpinningHalo(form, form, kHaloCentre, hero_look::qualityFrame(row->heroid), 0);
    at(form.addImage(frameOf("ui_hero_bottom_1"), 1), kHaloCentre.x - 120, kHaloCentre.y - 150);
    UIButton* const portrait =
        at(form.addButton(frameOf(hero_look::largePortrait(row)), this, &ViewHeroList::buyHero, 2), kHaloCentre.x - 100,
           kHaloCentre.y - 120);
    if (portrait) {
        portrait->scrollView = tableView.get();
    }
    buyButtons[index] = portrait;
    addPrice(form, *row);
    at(form.addImage(frameOf("ui_hero_name_back"), 3), kHaloCentre.x - 80, 20);
    UIButton* const info = at(form.addButton(frameOf("ui_main_img_info"), this, &ViewHeroList::showInfo, 4), 8, 300);
    if (info) {
        info->scrollView = tableView.get();
    }
    infoButtons[index] = info;
    addText(form, nullptr, hero_look::nameOf(row), 20, 200, MapFont2::kAlignCenter, kHaloCentre.x - 100, 28);
    return made.cell;
}

void ViewHeroList::addPrice(UIForm& form, const fort::CardInfo& row) {
    at(form.addThreeImage2(frameOf("ui_main_back_pro"), 100, engine::Rect(17, 0, 3, 35), 3), 70, 62);
    const std::string icon = hero_shop_rules::priceIcon(row);
    // A card without a price icon still shows its number on the price bar.
    if (!icon.empty()) {
        if (UIImage* const money = at(form.addImage(frameOf(icon), 4), 55, 58)) {
            money->setScale(0.7f);
        }
    }
    addText(form, nullptr, lumen::formatText("%d", row.cost), 24, 200, MapFont2::kAlignCenter, 20, 68);
}

void ViewHeroList::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    // The index is checked because the catalogue may have been replaced by a shorter one since
    // this cell was made; clearing the entry unchecked could then write past the lists.
    if (cell.index() < cardIds.size()) {
        infoButtons[cell.index()] = nullptr;
        buyButtons[cell.index()] = nullptr;
    }
}

std::size_t ViewHeroList::rowOf(const std::vector<engine::WeakPtr<UIButton>>& buttons,
                                const engine::Ref* sender) const {
    const auto found = std::find_if(buttons.begin(), buttons.end(), [sender](const engine::WeakPtr<UIButton>& button) {
        // Entries of rows without a live cell give null, so a null sender must be refused first or
        // it would match one of them.
        return sender && button.get() == sender;
    });
    return static_cast<std::size_t>(found - buttons.begin());
}

void ViewHeroList::showInfo(engine::Ref* sender) {
    const std::size_t row = rowOf(infoButtons, sender);
    if (row >= cardIds.size()) {
        return;
    }
    const fort::CardInfo* const card = cards().getNode(cardIds[row]);
    if (!card) {
        engine::logInfo("hero shop: card %d is not in the catalogue", cardIds[row]);
        return;
    }
    // showHeroInfoUI is called without arguments, so the card has to be in m_infoCard before the
    // popup opens.
    cards().m_infoCard = card;
    GameWorld::onCurrent(&GameWorld::showHeroInfoUI);
}

// Decides which message box the tap opens; nothing is paid or added to the bag here. The card id
// is stored before the check, so it stays in m_shopCardId even when the purchase is refused.
void ViewHeroList::buyHero(engine::Ref* sender) {
    const std::size_t row = rowOf(buyButtons, sender);
    if (row >= cardIds.size()) {
        return;
    }
    cards().m_shopCardId = cardIds[row];
    const fort::CardInfo* const card = cards().getNode(cardIds[row]);
    switch (hero_shop_rules::purchase(card, cards().m_hun, hero_screens::gems())) {
        case hero_shop_rules::Purchase::TooLittleSoul:
            MsgUI_break::show(MsgUI_break::kNoSouls, "您没有足够的功勋来购买此英雄，功勋需要靠更多的战斗获得。", nullptr,
                              MsgUI_break::kRetryNone);
            return;
        case hero_shop_rules::Purchase::TooFewGems:
            MsgUI_break::show(MsgUI_break::kNoGems, "", nullptr, MsgUI_break::kRetryNone);
            return;
        case hero_shop_rules::Purchase::NotForSale:
            engine::logInfo("hero shop: card %d is not sold for soul or gems", cardIds[row]);
            return;
        case hero_shop_rules::Purchase::Confirm:
            MsgUI_break::show(MsgUI_break::kBuyHero, hero_shop_rules::confirmText(*card), nullptr,
                              MsgUI_break::kRetryNone);
            return;
    }
}

// Starts the table at x = 140 minus the window width, for example -820 in a window 960 wide, and
// already at the target's height, so the movement is purely horizontal. EaseBackOut runs slightly
// past the target and settles back.
void ViewHeroList::showFX(engine::Vec2 target) {
    if (engine::TableView* const table = tableView.get()) {
        table->setPosition(140 - hero_screens::windowSize().width, target.y);
        table->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, target)));
    }
}

// Goes back to the x where showFX starts, at the table's present height. The table is moved, not
// hidden or removed.
void ViewHeroList::closeFX() {
    if (engine::TableView* const table = tableView.get()) {
        table->runAction(engine::EaseBackIn::create(
            engine::MoveTo::create(0.5f, engine::Vec2(140 - hero_screens::windowSize().width, table->position().y))));
    }
}
