/*
 * Draws battle slots as towers that accept a dropped card, and can empty the first slot locally.
 * The rows merely fix how many cells there are: the portraits come from m_heroid, read by row
 * number, not from the card of the row.
 */
#include "screens/hero/ViewHero.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/card/CardMgr.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/ViewCeFeng.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"

ViewHero* ViewHero::create(float width, float height) {
    return engine::createInitialized<ViewHero>(width, height);
}

bool ViewHero::init(float width, float height) {
    return initStrip(width, height, kPlaceDy);
}

std::vector<int> ViewHero::currentRows() const {
    std::vector<int> rows = heroCardRows();
    // Pads or cuts to seven: three hero cards give three bag ids and four zeros, nine give the
    // first seven.
    rows.resize(kRows, 0);
    return rows;
}

void ViewHero::fillCell(UIForm& form, std::size_t row, const fort::BagItemInfo*) {
    if (UIButton* const tower =
            hero_screens::at(form.addButton(hero_screens::frameOf("ui_hero_tower"), UIButton::Callback(), 0), 0, 10)) {
        tower->dropTarget = true;
    }
    const int cardId = hero_screens::cards().m_heroid[row];
    if (cardId > 0) {
        const fort::CardInfo* const card = hero_screens::cards().getNode(cardId);
        hero_screens::at(form.addImage(hero_screens::frameOf(hero_look::towerPortrait(card)), 1), -140, -140);
    }
}

void ViewHero::cellTouched(engine::TableView&, engine::TableViewCell& cell) {
    engine::logInfo("cell touched at index: %i", static_cast<int>(cell.index()));
}

// An empty slot gives bag id 0 and ends here. The id is read before the position is cleared, as
// the appointment strip needs it to find the cell to redraw.
void ViewHero::addHero(engine::Ref*) {
    fort::CardMgr& cards = hero_screens::cards();
    const int bagId = cards.getBagID(0);
    if (bagId == 0) {
        return;
    }
    cards.setBagPos(bagId, 0);
    GameWorld* const world = hero_screens::host();
    if (world && world->viewCeFeng) {
        world->viewCeFeng->updata(bagId);
    }
}
