#pragma once

// The tutorial's steps: for each pair (step, sub-step) what the tutorial
// shows and which button alone reacts. Pairs that are not listed show
// nothing of their own.
namespace fort::guide_steps {

constexpr int kLastStep = 29;
constexpr int kFinished = 999;

// A place of the tutorial: a step and its sub-step.
struct Pair {
    int step;
    int subStep;
};

// The move a screen makes when the tutorial stands at `from`.
struct Move {
    Pair from;
    Pair to;
};

// The hero steps, 9 to 12, by what each pair waits for: the battle slots,
// a level from the pool, a card draw and a skill fed with the drawn card.
namespace heroes {
constexpr Pair kSlotsText{9, 0};
constexpr Pair kSlotsTower{9, 10};         // the hero tower on the map
constexpr Pair kSlotsOpen{9, 20};          // the HUD's appointment button
constexpr Pair kSlotsAuto{9, 30};          // the appointment's automatic button
constexpr Pair kSlotsClose{9, 40};         // the appointment's close button
constexpr Pair kLevelText{10, 0};
constexpr Pair kLevelHall{10, 10};         // the hero hall on the map
constexpr Pair kLevelHallText{10, 20};
constexpr Pair kLevelOpen{10, 30};         // the HUD's hero button
constexpr Pair kLevelUpgrade{10, 40};      // the hero window's upgrade button
constexpr Pair kLevelClose{10, 50};        // the hero window's close button
constexpr Pair kDrawText{11, 0};
constexpr Pair kDrawOpen{11, 10};          // the HUD's card-draw button
constexpr Pair kDrawFirst{11, 20};         // the soul draw
constexpr Pair kDrawClose{11, 30};         // the card draw's close button
constexpr Pair kFeedText{12, 0};
constexpr Pair kFeedHall{12, 10};          // the hero hall on the map
constexpr Pair kFeedOpen{12, 20};          // the HUD's hero button
constexpr Pair kFeedSkillTab{12, 30};      // the hero window's skill tab
constexpr Pair kFeedSkillUp{12, 40};       // the hero window's skill upgrade button
constexpr Pair kFeedMaterial{12, 50};      // the first card of the material strip
constexpr Pair kFeedUpgrade{12, 60};       // the skill upgrade's upgrade button
constexpr Pair kFeedDoneText{12, 70};      // the skill grew
constexpr Pair kFeedSkillClose{12, 80};    // the skill upgrade's close button
constexpr Pair kFeedCloseText{12, 90};
constexpr Pair kFeedClose{12, 100};        // the hero window's close button
constexpr Pair kAfterHeroes{13, 0};        // the next step's speech box
}  // namespace heroes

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

}  // namespace fort::guide_steps
