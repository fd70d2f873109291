#pragma once

#include "fort/guide/GuidePairs.h"

// The tutorial's steps: for each pair (step, sub-step) what the tutorial
// shows and which button alone reacts. Pairs that are not listed show
// nothing of their own.
namespace fort::guide_steps {

// What a pair shows.
enum class Kind {
    Text,           // the speech box with the pair's text
    Building,       // the map's pointer over a building; no real button reacts
    Arrow,          // the arrow over a button, which alone reacts
    SmallArrow,     // the same at 0.6 of its size
    Cell,           // the arrow in a shop catalogue cell
    Row,            // the arrow in a barracks soldier row
    Under,          // the arrow under a button, pointing up
    Sideways,       // the arrow beside a stage button, pointing at it
    Confirm,        // the arrow on the build-confirm OK button
    Deploy,         // the arrow over a card of the deploy bar; no lock
    Hold,           // the finger on a map tile and the hold tip; no lock
    GemsSideways,   // the arrow beside the HUD's gem button
    CloseSideways,  // the arrow beside the shop's close button
    SkillMaterial,  // the arrow by the skill-upgrade dialog's hero; the material row alone reacts
    CheckIn,        // the finished tutorial: the day's check-in
};

// The buttons the tutorial points at, by role.
enum class Target {
    None,
    HudShop,
    HudSpeedUp,
    HudTrain,
    HudAttack,
    HudAppointment,
    HudHero,
    HudCardDraw,
    HudUpgrade,
    HudGems,
    ChooserCategory,  // index: the category, 1 to 6
    ShopCell,         // index: the catalogue row, from 0
    BuildOk,
    FirstSoldierRow,
    BarracksFinish,
    AttackCampaign,
    AttackFind,
    Stage,  // index: the stage's row, from 0
    StageFight,
    AppointmentAuto,
    AppointmentClose,
    HeroUpgrade,
    HeroSkillTab,
    HeroSkillUpgrade,
    HeroClose,
    DrawFirst,
    DrawClose,
    SkillMaterial,
    SkillUp,
    SkillClose,
    UpgradeOk,
    ShopClose,
};

// What a pair does before it shows itself.
enum class Before {
    Nothing,
    CentreOnHousing,  // the map centred on the troop housing, if there is one
    ClearSelection,   // the HUD's building bar hidden
    CentreOnTarget,   // the map centred on the pair's building
};

struct Row {
    int step;
    int subStep;
    Kind kind;
    Target target = Target::None;
    // The target's index; the building id of a Building row; the deploy card of a Deploy row.
    int index = 0;
    Before before = Before::Nothing;
    // A Hold row's tile and the tip's place in the battle screen.
    int tileX = 0;
    int tileY = 0;
    int tipX = 0;
    int tipY = 0;
};

// The row of a pair; null for a pair the table does not list. Step 999
// matches every sub-step.
const Row* find(int step, int subStep);

// The building the step's map pointer stands over; 0 for a step without one.
int buildingOfStep(int step);

}  // namespace fort::guide_steps
