/*
 * Draws the strip from which hero cards are dragged into battle slots. fillCell gives the portrait
 * button its card's bag id, so the drag itself carries the card; a tap on the cell is merely
 * logged.
 */
#include "screens/hero/ViewCeFeng.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/card/CardMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroScreens.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"

ViewCeFeng* ViewCeFeng::create(float width, float height) {
    return engine::createInitialized<ViewCeFeng>(width, height);
}

bool ViewCeFeng::init(float width, float height) {
    return initStrip(width, height, kPlaceDy);
}

// The older window owns the strip only if it exists and the appointment window does not; with
// both, neither or no host, the answer is HeroListUI.
FormId ViewCeFeng::owner() const {
    const GameWorld* const world = hero_screens::host();
    return world && !world->heroListUI && world->heroUI ? FormId::HeroUI : FormId::HeroListUI;
}

void ViewCeFeng::fillCell(UIForm& form, std::size_t, const fort::BagItemInfo* card) {
    if (!card) {
        return;
    }
    hero_screens::addCardFrame(form, card->cardid);
    // The callback is empty because the button serves as a drag source, not as something to press.
    UIButton* const portrait = hero_screens::at(
        form.addButton(hero_screens::cardIcon(card->cardid), UIButton::Callback(), 1), 0, 10);
    if (portrait) {
        portrait->dragSource = true;
        portrait->setData(card->bagid);
    }
    if (hero_screens::cards().isCeFeng(card->bagid)) {
        hero_screens::addStationMark(form);
    }
    hero_screens::addCellText(form, lumen::formatText("等级%d", fort::shownLevel(card->curlevel)));
}

void ViewCeFeng::cellTouched(engine::TableView&, engine::TableViewCell& cell) {
    engine::logInfo("cell touched at index: %i", static_cast<int>(cell.index()));
}
