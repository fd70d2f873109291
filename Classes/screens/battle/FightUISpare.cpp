// The battle HUD's operations that no button, timer or screen calls.

#include <algorithm>

#include "fort/state/LogicInfo.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/FightUI.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"

// Handlers of the battle HUD for leaving it, for choosing a troop by its button, and for ending an
// attack, which swaps the HUD for the score screen.
void FightUI::menuBackCallback(engine::Ref*) {
    if (GameWorld* const world = battle_screens::host()) {
        world->hideFightUI();
    }
}

void FightUI::usePlayerCallback(engine::Ref* sender) {
    const auto pressed = std::find(troopButtons.begin(), troopButtons.end(), sender);
    // The search alone would accept a null sender if troopButtons held a null entry, so null is
    // refused separately.
    if (!sender || pressed == troopButtons.end()) {
        return;
    }
    // The button's index in troopButtons is also the soldier's index in m_fightSoldiers.
    const std::size_t place = static_cast<std::size_t>(pressed - troopButtons.begin());
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    if (place < state.m_fightSoldiers.size()) {
        state.setSoldier2Fight(state.m_fightSoldiers[place].id);
    }
    if (troopMarker) {
        troopMarker->setPosition((*pressed)->position());
    }
}

void end() {
    fort::LogicInfo::getSingleton().onStopAttack(false);
    if (GameWorld* const world = battle_screens::host()) {
        world->hideFightUI();
        world->showScoreUI();
    }
}
