/*
 * Draws one card per cell for the hero window's strip and turns a tap into a selection there.
 * initStrip sets the strip up, fillCell builds a cell from the card of its row, and cellTouched
 * goes back from the cell's index through rowBagIds to a bag id.
 */
#include "screens/hero/ViewCard.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/card/CardMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/HeroUI2.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"

ViewCard* ViewCard::create(float width, float height) {
    return engine::createInitialized<ViewCard>(width, height);
}

bool ViewCard::init(float width, float height) {
    return initStrip(width, height, kPlaceDy);
}

// A row without a card leaves its form empty.
void ViewCard::fillCell(UIForm& form, std::size_t, const fort::BagItemInfo* card) {
    if (!card) {
        return;
    }
    hero_screens::addCardFrame(form, card->cardid);
    hero_screens::at(form.addImage(hero_screens::cardIcon(card->cardid), 1), 0, 10);
    if (hero_screens::cards().isCeFeng(card->bagid)) {
        hero_screens::addStationMark(form);
    }
    hero_screens::addCellText(form, lumen::formatText("等级%d", fort::shownLevel(card->curlevel)));
}

void ViewCard::cellTouched(engine::TableView&, engine::TableViewCell& cell) {
    engine::logInfo("cell touched at index: %i", static_cast<int>(cell.index()));
    HeroUI2* const window = hero_screens::heroWindow();
    // Without a hero window, or with an index past the rows, the tap ends at the log line.
    if (window && cell.index() < rowBagIds.size()) {
        window->selectBagId(rowBagIds[cell.index()]);
    }
}
