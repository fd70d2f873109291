#pragma once

// The tutorial's places, pairs (step, sub-step), named once by the part of
// the tutorial they belong to and by what they point at; the step table
// (GuideSteps.h) and every screen that moves the tutorial name them so.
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

// The shapes that recur. A building bought in the shop: the step's first
// speech, the HUD's shop button, the chooser's category, the building's
// catalogue cell and the build-confirm OK.
struct ShopBuild {
    Pair text;
    Pair shop;
    Pair category;
    Pair cell;
    Pair confirm;
};

// A construction finished at once: the map's pointer over it, then the HUD's
// speed-up.
struct QuickFinish {
    Pair building;
    Pair speedUp;
};

// Soldiers trained: the speech, the map's pointer over the barracks, the
// HUD's train button, the barracks' first soldier row and its finish button.
struct Training {
    Pair text;
    Pair barracks;
    Pair train;
    Pair soldierRow;
    Pair finish;
};

// A campaign stage: the speech, the HUD's attack button, the attack dialog's
// campaign button, the campaign map's speech, the stage's button and the
// fight button.
struct Stage {
    Pair text;
    Pair attack;
    Pair campaign;
    Pair mapText;
    Pair stage;
    Pair fight;
};

// A battle: the speech, the deploy bar's card, the finger that holds, and
// the whole army down (the pointer hidden).
struct Battle {
    Pair text;
    Pair deploy;
    Pair hold;
    Pair deployed;
};

// Steps 0 to 2: the welcome, the barracks bought and finished, the first
// soldiers.
namespace opening {
constexpr Pair kWelcome{0, 0};
constexpr Pair kWelcomeArmy{0, 10};  // an army needs barracks
constexpr Pair kWelcomeShop{0, 20};  // where the shop sells them
// An introductory replay, should one run in the step: the overlay stands
// bare, its end box speaks of the tutorial, and its close leads here.
constexpr Pair kIntroReplay{0, 5};
constexpr Pair kIntroReplayEnd{0, 6};
constexpr Pair kAfterIntroReplay{0, 1};
constexpr ShopBuild kBarracksBuild{kWelcome, {0, 30}, {0, 40}, {0, 50}, {0, 60}};
constexpr QuickFinish kBarracksFinish{{1, 0}, {1, 10}};
constexpr Training kFirstTraining{{1, 20}, kBarracksFinish.building, {1, 30}, {1, 40}, {1, 50}};
constexpr Pair kArmyText{2, 0};  // the soldiers in their camp; the map shows it
}  // namespace opening

// Steps 3 to 7: two campaign stages, soldiers trained again between them.
namespace campaign {
constexpr Stage kFirstStage{{3, 0}, {3, 10}, {3, 20}, {3, 25}, {3, 30}, {3, 40}};
constexpr Battle kFirstBattle{{4, 0}, {4, 10}, {4, 20}, {4, 30}};
constexpr Training kSecondTraining{{5, 0}, {5, 10}, {5, 20}, {5, 30}, {5, 40}};
constexpr Stage kSecondStage{{6, 0}, {6, 10}, {6, 20}, {6, 25}, {6, 30}, {6, 40}};
constexpr Battle kSecondBattle{{7, 0}, {7, 10}, {7, 20}, {7, 30}};
}  // namespace campaign

// The hero steps, 8 to 12: the hero tower bought, then by what each pair
// waits for: the battle slots, a level from the pool, a card draw and a
// skill fed with the drawn card.
namespace heroes {
constexpr ShopBuild kTowerBuild{{8, 0}, {8, 10}, {8, 20}, {8, 30}, {8, 40}};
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

// Steps 13 to 16: soldiers trained a third time, and a raid on a prepared
// opponent.
namespace raid {
constexpr Training kThirdTraining{heroes::kAfterHeroes, {13, 10}, {13, 20}, {13, 30}, {13, 40}};
constexpr Pair kText{14, 0};
constexpr Pair kAttack{14, 10};  // the HUD's attack button
constexpr Pair kFind{14, 20};    // the attack dialog's search, which finds the prepared opponent
constexpr Battle kBattle{{15, 0}, {15, 10}, {15, 20}, {15, 30}};
constexpr Pair kLootText{16, 0};       // home with the loot
constexpr Pair kBuildingsText{16, 10};  // the resource buildings come next
}  // namespace raid

// Steps 17 to 25: the resource buildings, each bought and finished at once,
// and the gold that fills the storages.
namespace resources {
constexpr ShopBuild kGoldMineBuild{{17, 0}, {17, 10}, {17, 20}, {17, 30}, {17, 40}};
constexpr QuickFinish kGoldMineFinish{{18, 0}, {18, 10}};
constexpr ShopBuild kGoldStorageBuild{{19, 0}, {19, 10}, {19, 20}, {19, 30}, {19, 40}};
constexpr QuickFinish kGoldStorageFinish{{20, 0}, {20, 10}};
constexpr ShopBuild kGrainFieldBuild{{21, 0}, {21, 10}, {21, 20}, {21, 30}, {21, 40}};
constexpr QuickFinish kGrainFieldFinish{{22, 0}, {22, 10}};
constexpr ShopBuild kGrainStorageBuild{{23, 0}, {23, 10}, {23, 20}, {23, 30}, {23, 40}};
constexpr QuickFinish kGrainStorageFinish{{24, 0}, {24, 10}};
constexpr Pair kGoldText{25, 0};
constexpr Pair kGoldGems{25, 10};   // the HUD's button beside the gems
constexpr Pair kGoldCell{25, 20};   // the gold top-up's catalogue cell
constexpr Pair kGoldClose{25, 30};  // the shop's close button
}  // namespace resources

// Steps 26 to 29: the town hall upgraded, a worker hut and a cannon bought,
// and the farewell; then the finished tutorial.
namespace closing {
constexpr Pair kTownHallText{26, 0};
constexpr Pair kTownHall{26, 10};         // the town hall on the map
constexpr Pair kTownHallUpgrade{26, 20};  // the HUD's upgrade button
constexpr Pair kTownHallConfirm{26, 30};  // the upgrade dialog's upgrade button
constexpr ShopBuild kWorkerHutBuild{{27, 0}, {27, 10}, {27, 20}, {27, 30}, {27, 40}};
constexpr ShopBuild kCannonBuild{{28, 0}, {28, 10}, {28, 20}, {28, 30}, {28, 40}};
constexpr Pair kFarewell{29, 0};
constexpr Pair kFarewellGifts{29, 10};  // the daily gems
constexpr Pair kFarewellAdvice{29, 20};
constexpr Pair kDone{kFinished, 0};
}  // namespace closing

// Every building the tutorial buys in the shop, in its order.
inline constexpr ShopBuild kShopBuilds[] = {
    opening::kBarracksBuild,     heroes::kTowerBuild,          resources::kGoldMineBuild,
    resources::kGoldStorageBuild, resources::kGrainFieldBuild, resources::kGrainStorageBuild,
    closing::kWorkerHutBuild,    closing::kCannonBuild,
};

// The tutorial's battles, each with the pair it leads to at home: set when
// the battle ends, shown when the home base opens.
struct BattleHome {
    Battle battle;
    Pair home;
};
inline constexpr BattleHome kBattleHomes[] = {
    {campaign::kFirstBattle, campaign::kSecondTraining.text},
    {campaign::kSecondBattle, heroes::kTowerBuild.text},
    {raid::kBattle, raid::kLootText},
};

}  // namespace fort::guide_steps
