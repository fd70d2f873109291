/*
 * Holds the tutorial's script as one constant table and answers lookups in it. Small builders turn
 * the named pairs into rows, each saying what is shown, which button it concerns and what happens
 * first. One lookup finds the row of an exact pair, the other finds the building a step points at.
 * Both scan from the top and take the first match, so a pair listed twice would hide its later
 * row. The finished tutorial has a row of its own outside the table.
 */
#include "fort/guide/GuideSteps.h"

#include <iterator>

namespace fort::guide_steps {

namespace {

using K = Kind;
using T = Target;

// These ids go into the index of Building rows and come back out of buildingOfStep. The step tests
// in GuideRules.cpp write some of the same ids as plain numbers, such as 30201 for step 0 and
// 20501 for step 17, so a changed id has to be changed there too.
constexpr int kBarracks = 30201;
constexpr int kHeroHall = 30601;
constexpr int kHeroTower = 30701;
constexpr int kGoldMine = 20501;
constexpr int kGoldStorage = 20601;
constexpr int kGrainField = 20301;
constexpr int kGrainStorage = 20401;
// The suffix keeps this id apart from closing::kTownHall, which is a pair and not a building.
constexpr int kTownHallId = 20101;

// The builders fill Row by position, so reordering its fields would silently put values in the
// wrong place wherever the types still fit. A text row names no button.
constexpr Row text(Pair at, Before before = Before::Nothing) {
    return Row{at.step, at.subStep, K::Text, T::None, 0, before};
}
// The index carries the building id here, and the target stays None because the pointer stands
// over the map and not over a button.
constexpr Row building(Pair at, int id, Before before = Before::Nothing) {
    return Row{at.step, at.subStep, K::Building, T::None, id, before};
}
// Takes no Before argument, so a row built here or by deploy starts with Before::Nothing; only
// text and building rows can centre the map or clear the selection first.
constexpr Row on(Pair at, Kind kind, Target target, int index = 0) {
    return Row{at.step, at.subStep, kind, target, index};
}
// The card travels in the index, counted from 0: the two campaign battles point at card 0, the
// raid at card 1.
constexpr Row deploy(Pair at, int card) {
    return on(at, K::Deploy, T::None, card);
}
// The tile and the tip are separate places in different units: the first battle puts the finger on
// map tile (40, 23) and the tip at (80, 380) in the battle screen.
constexpr Row hold(Pair at, int tileX, int tileY, int tipX, int tipY) {
    return Row{at.step, at.subStep, K::Hold, T::None, 0, Before::Nothing, tileX, tileY, tipX, tipY};
}

using namespace opening;
using namespace campaign;
using namespace heroes;
using namespace raid;
using namespace resources;
using namespace closing;

// Rows follow the order of play, though a lookup by pair does not depend on it. The barracks
// pointer of the first training shares pair (1, 0) with the barracks' finish, so it is listed
// once, under the finish. Some named pairs have no row on purpose of the lookup's null result,
// such as (0, 10), (16, 10) and the deployed pair of each battle. Category indexes count from 1
// and shop cells from 0: the hero tower is category 2, cell 3, which is the fourth row.
constexpr Row kRows[] = {
    text(kWelcome),
    on(kBarracksBuild.shop, K::Arrow, T::HudShop),
    on(kBarracksBuild.category, K::Arrow, T::ChooserCategory, 2),
    on(kBarracksBuild.cell, K::Cell, T::ShopCell, 1),
    on(kBarracksBuild.confirm, K::Confirm, T::BuildOk),
    building(kBarracksFinish.building, kBarracks),
    on(kBarracksFinish.speedUp, K::Arrow, T::HudSpeedUp),
    text(kFirstTraining.text),
    on(kFirstTraining.train, K::Arrow, T::HudTrain),
    on(kFirstTraining.soldierRow, K::Row, T::FirstSoldierRow),
    on(kFirstTraining.finish, K::SmallArrow, T::BarracksFinish),
    text(kArmyText, Before::CentreOnHousing),
    text(kFirstStage.text),
    on(kFirstStage.attack, K::Arrow, T::HudAttack),
    on(kFirstStage.campaign, K::Arrow, T::AttackCampaign),
    text(kFirstStage.mapText),
    on(kFirstStage.stage, K::Sideways, T::Stage, 0),
    on(kFirstStage.fight, K::Sideways, T::StageFight),
    text(kFirstBattle.text),
    deploy(kFirstBattle.deploy, 0),
    hold(kFirstBattle.hold, 40, 23, 80, 380),
    text(kSecondTraining.text),
    building(kSecondTraining.barracks, kBarracks),
    on(kSecondTraining.train, K::Arrow, T::HudTrain),
    on(kSecondTraining.soldierRow, K::Row, T::FirstSoldierRow),
    on(kSecondTraining.finish, K::SmallArrow, T::BarracksFinish),
    text(kSecondStage.text),
    on(kSecondStage.attack, K::Arrow, T::HudAttack),
    on(kSecondStage.campaign, K::Arrow, T::AttackCampaign),
    text(kSecondStage.mapText),
    on(kSecondStage.stage, K::Sideways, T::Stage, 1),
    on(kSecondStage.fight, K::Sideways, T::StageFight),
    text(kSecondBattle.text),
    deploy(kSecondBattle.deploy, 0),
    // North of the second stage's base, as in step 4: further south the
    // finger would stand on the troop bar.
    hold(kSecondBattle.hold, 40, 23, 580, 80),
    // The hero tower, the fourth row of the army category.
    text(kTowerBuild.text),
    on(kTowerBuild.shop, K::Arrow, T::HudShop),
    on(kTowerBuild.category, K::Arrow, T::ChooserCategory, 2),
    on(kTowerBuild.cell, K::Cell, T::ShopCell, 3),
    on(kTowerBuild.confirm, K::Confirm, T::BuildOk),
    text(kSlotsText, Before::ClearSelection),
    building(kSlotsTower, kHeroTower),
    on(kSlotsOpen, K::Arrow, T::HudAppointment),
    on(kSlotsAuto, K::Arrow, T::AppointmentAuto),
    on(kSlotsClose, K::Under, T::AppointmentClose),
    text(kLevelText, Before::ClearSelection),
    building(kLevelHall, kHeroHall, Before::CentreOnTarget),
    text(kLevelHallText),
    on(kLevelOpen, K::Arrow, T::HudHero),
    on(kLevelUpgrade, K::Arrow, T::HeroUpgrade),
    on(kLevelClose, K::Under, T::HeroClose),
    text(kDrawText),
    on(kDrawOpen, K::Arrow, T::HudCardDraw),
    on(kDrawFirst, K::Arrow, T::DrawFirst),
    on(kDrawClose, K::Under, T::DrawClose),
    text(kFeedText),
    building(kFeedHall, kHeroHall, Before::CentreOnTarget),
    on(kFeedOpen, K::Arrow, T::HudHero),
    on(kFeedSkillTab, K::Under, T::HeroSkillTab),
    on(kFeedSkillUp, K::Under, T::HeroSkillUpgrade),
    on(kFeedMaterial, K::SkillMaterial, T::SkillMaterial),
    on(kFeedUpgrade, K::Arrow, T::SkillUp),
    text(kFeedDoneText),
    on(kFeedSkillClose, K::Under, T::SkillClose),
    text(kFeedCloseText),
    on(kFeedClose, K::Under, T::HeroClose),
    text(kThirdTraining.text),
    building(kThirdTraining.barracks, kBarracks),
    on(kThirdTraining.train, K::Arrow, T::HudTrain),
    on(kThirdTraining.soldierRow, K::Row, T::FirstSoldierRow),
    on(kThirdTraining.finish, K::SmallArrow, T::BarracksFinish),
    text(raid::kText),
    on(kAttack, K::Arrow, T::HudAttack),
    on(kFind, K::Arrow, T::AttackFind),
    text(kBattle.text),
    deploy(kBattle.deploy, 1),
    hold(kBattle.hold, 46, 27, 80, 350),
    text(kLootText),
    // The resource buildings of the resource category: gold mine, gold
    // storage, grain field, grain storage, each built and finished at once.
    text(kGoldMineBuild.text),
    on(kGoldMineBuild.shop, K::Arrow, T::HudShop),
    on(kGoldMineBuild.category, K::Arrow, T::ChooserCategory, 3),
    on(kGoldMineBuild.cell, K::Cell, T::ShopCell, 2),
    on(kGoldMineBuild.confirm, K::Confirm, T::BuildOk),
    building(kGoldMineFinish.building, kGoldMine),
    on(kGoldMineFinish.speedUp, K::Arrow, T::HudSpeedUp),
    text(kGoldStorageBuild.text),
    on(kGoldStorageBuild.shop, K::Arrow, T::HudShop),
    on(kGoldStorageBuild.category, K::Arrow, T::ChooserCategory, 3),
    on(kGoldStorageBuild.cell, K::Cell, T::ShopCell, 3),
    on(kGoldStorageBuild.confirm, K::Confirm, T::BuildOk),
    building(kGoldStorageFinish.building, kGoldStorage),
    on(kGoldStorageFinish.speedUp, K::Arrow, T::HudSpeedUp),
    text(kGrainFieldBuild.text),
    on(kGrainFieldBuild.shop, K::Arrow, T::HudShop),
    on(kGrainFieldBuild.category, K::Arrow, T::ChooserCategory, 3),
    on(kGrainFieldBuild.cell, K::Cell, T::ShopCell, 0),
    on(kGrainFieldBuild.confirm, K::Confirm, T::BuildOk),
    building(kGrainFieldFinish.building, kGrainField),
    on(kGrainFieldFinish.speedUp, K::Arrow, T::HudSpeedUp),
    text(kGrainStorageBuild.text),
    on(kGrainStorageBuild.shop, K::Arrow, T::HudShop),
    on(kGrainStorageBuild.category, K::Arrow, T::ChooserCategory, 3),
    on(kGrainStorageBuild.cell, K::Cell, T::ShopCell, 1),
    on(kGrainStorageBuild.confirm, K::Confirm, T::BuildOk),
    building(kGrainStorageFinish.building, kGrainStorage),
    on(kGrainStorageFinish.speedUp, K::Arrow, T::HudSpeedUp),
    // The gold top-up that fills the storages: the third row of the top-ups.
    text(kGoldText),
    on(kGoldGems, K::GemsSideways, T::HudGems),
    on(kGoldCell, K::Cell, T::ShopCell, 2),
    on(kGoldClose, K::CloseSideways, T::ShopClose),
    text(kTownHallText),
    building(closing::kTownHall, kTownHallId),
    on(kTownHallUpgrade, K::Arrow, T::HudUpgrade),
    on(kTownHallConfirm, K::Arrow, T::UpgradeOk),
    // A worker hut, the fifth row of the resource category.
    text(kWorkerHutBuild.text),
    on(kWorkerHutBuild.shop, K::Arrow, T::HudShop),
    on(kWorkerHutBuild.category, K::Arrow, T::ChooserCategory, 3),
    on(kWorkerHutBuild.cell, K::Cell, T::ShopCell, 4),
    on(kWorkerHutBuild.confirm, K::Confirm, T::BuildOk),
    // A first defence: the cannon, the first row of the defence category.
    text(kCannonBuild.text, Before::ClearSelection),
    on(kCannonBuild.shop, K::Arrow, T::HudShop),
    on(kCannonBuild.category, K::Arrow, T::ChooserCategory, 4),
    on(kCannonBuild.cell, K::Cell, T::ShopCell, 0),
    on(kCannonBuild.confirm, K::Confirm, T::BuildOk),
    text(kFarewell),
};

// Kept out of kRows because it answers for every sub-step of 999, while table rows match one exact
// pair.
constexpr Row kCheckIn{kDone.step, kDone.subStep, K::CheckIn};

}  // namespace

// The pointer refers to constant data that lives as long as the program, so a caller may keep it
// and must not free it. Null is an ordinary answer: (4, 20) gives the hold row, (4, 30) gives
// null.
const Row* find(int step, int subStep) {
    // Tested before the scan, so (999, 40) gives the check-in row just as (999, 0) does.
    if (step == kFinished) {
        return &kCheckIn;
    }
    for (const Row& row : kRows) {
        if (row.step == step && row.subStep == subStep) {
            return &row;
        }
    }
    return nullptr;
}

// Returns the id from the step's first Building row; no step in the table has more than one. Step
// 18 gives 20501, while step 17, which only leads through the shop, gives 0.
int buildingOfStep(int step) {
    for (const Row& row : kRows) {
        // The kind has to be checked because index means something else in other rows: in step 17
        // it holds category 3 and cell 2, which would otherwise pass for building ids.
        if (row.step == step && row.kind == K::Building) {
            return row.index;
        }
    }
    return 0;
}

}  // namespace fort::guide_steps
