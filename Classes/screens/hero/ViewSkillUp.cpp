/*
 * Draws the cards that can be fed to a skill upgrade and passes taps on to the dialog. The
 * dialog's materials are the sole record of what is chosen: a tap changes them through choose,
 * then the cell is redrawn and reads them again in fillCell.
 */
#include "screens/hero/ViewSkillUp.h"

#include "engine/base/Create.h"
#include "fort/card/CardMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/HeroSlots.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/SkillUpRules.h"
#include "screens/hero/SkillUpUI.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"

namespace {

namespace steps = fort::guide_steps::heroes;

constexpr int kDimmed = 128;

}  // namespace

ViewSkillUp* ViewSkillUp::create(float width, float height) {
    return engine::createInitialized<ViewSkillUp>(width, height);
}

bool ViewSkillUp::init(float width, float height) {
    return initStrip(width, height, kPlaceDy);
}

// The card being upgraded is excluded through the window's selection; without a hero window 0 is
// passed in its place.
std::vector<int> ViewSkillUp::currentRows() const {
    const fort::CardMgr& cards = hero_screens::cards();
    const HeroUI2* const window = hero_screens::heroWindow();
    return skill_up_rules::candidates(cards.m_bag, cards.m_heroCards, hero_slots::stationedBagIdsNow(),
                                      window ? window->selectedBagId : 0);
}

void ViewSkillUp::fillCell(UIForm& form, std::size_t, const fort::BagItemInfo* card) {
    if (!card) {
        return;
    }
    UIImage* const frame = hero_screens::addCardFrame(form, card->cardid);
    UIButton* const pick = hero_screens::at(
        form.addButton(hero_screens::cardIcon(card->cardid), this, &ViewSkillUp::menuBtn0Callback, 1), 0, 10);
    if (pick) {
        pick->setData(card->bagid);
        pick->scrollView = tableView.get();
    }
    // Material cards get no skill level text.
    if (!hero_look::isMaterialCard(card->cardid)) {
        hero_screens::addCellText(form, lumen::formatText("技能等级%d", fort::shownLevel(card->skilllevel)));
    }
    const GameWorld* const world = hero_screens::host();
    const bool chosen = world && world->skillUpUI && world->skillUpUI->materials.has(card->bagid);
    // 128 of 255 on all three channels draws the frame at about half brightness; 255 restores it
    // when the card is taken out.
    if (frame) {
        frame->setColor(chosen ? kDimmed : 255, chosen ? kDimmed : 255, chosen ? kDimmed : 255);
    }
}

// A sender that is no button counts as bag id 0, and an id outside the present rows is ignored.
void ViewSkillUp::menuBtn0Callback(engine::Ref* sender) {
    const auto* const button = dynamic_cast<const UIButton*>(sender);
    const int bagId = button ? button->getData() : 0;
    GameWorld* const world = hero_screens::host();
    if (rowOf(bagId) >= rowBagIds.size() || !world || !world->skillUpUI) {
        return;
    }
    // With the slots full the choice has not changed, so neither the cell nor the tutorial moves
    // on. Otherwise the redraw must follow choose, or it would show the old state.
    if (world->skillUpUI->choose(bagId) == skill_up_rules::Picks::Toggle::Full) {
        return;
    }
    updata(bagId);
    hero_screens::advanceTutorial({{steps::kFeedMaterial, steps::kFeedUpgrade}});
}
