#pragma once

#include <string>
#include <vector>

// The home HUD's rules that need no scene: the shield text, the context
// buttons a selected building gets, where the bar's buttons stand, and the
// selection sounds.
namespace main_ui {

// The remaining shield time in at most its two largest units ("1天1小时");
// "无免战状态" without a shield.
std::string shieldText(int seconds);

// The building context bar's buttons, in the order the HUD creates them.
enum class ContextButton {
    Info,
    UpLevel,
    Barrack,
    Cancel,
    Fast,
    WallLine,
    Rotate,
    WallLineUpLevel,
    HeroHeal,
    Hero,
    Appointment,
    Clan,
    Remove,
    FinishRemove,
    Research,
};
constexpr int kContextButtons = 15;

// What the choice of buttons reads besides the record.
struct SelectionFacts {
    int heroHealSeconds = 0;       // the hero tower's healing time left
    bool wallLineSelectable = false;
};

// The buttons for a selected building of that state (1 under construction or
// upgrade, 2 working) and id, left to right, before the last-level test.
std::vector<ContextButton> contextButtons(int state, int id, const SelectionFacts& facts);

// The x of the first of n buttons of width b in a window of width w: the
// row is centred and its buttons are 10 apart.
int firstButtonX(int count, int buttonWidth, int windowWidth);

// The selection sound of a building kind (id / 100); null for none.
const char* selectionSound(int kind);

// Gems for a job of that many seconds: a gem per 240 s or part of it.
int gemsForSeconds(int seconds);

}  // namespace main_ui
