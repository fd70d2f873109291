#include "fort/guide/GuideSteps.h"

#include <iterator>

namespace fort::guide_steps {

namespace {

using K = Kind;
using T = Target;

constexpr int kBarracks = 30201;
constexpr int kHeroHall = 30601;
constexpr int kHeroTower = 30701;
constexpr int kGoldMine = 20501;
constexpr int kGoldStorage = 20601;
constexpr int kGrainField = 20301;
constexpr int kGrainStorage = 20401;
constexpr int kTownHall = 20101;

constexpr Row text(int step, int sub, Before before = Before::Nothing) {
    return Row{step, sub, K::Text, T::None, 0, before};
}
constexpr Row building(int step, int sub, int id, Before before = Before::Nothing) {
    return Row{step, sub, K::Building, T::None, id, before};
}
constexpr Row on(int step, int sub, Kind kind, Target target, int index = 0) {
    return Row{step, sub, kind, target, index};
}
constexpr Row text(Pair at, Before before = Before::Nothing) {
    return text(at.step, at.subStep, before);
}
constexpr Row building(Pair at, int id, Before before = Before::Nothing) {
    return building(at.step, at.subStep, id, before);
}
constexpr Row on(Pair at, Kind kind, Target target) {
    return on(at.step, at.subStep, kind, target);
}
constexpr Row hold(int step, int sub, int tileX, int tileY, int tipX, int tipY) {
    return Row{step, sub, K::Hold, T::None, 0, Before::Nothing, tileX, tileY, tipX, tipY};
}

constexpr Row kRows[] = {
    text(0, 0),
    on(0, 30, K::Arrow, T::HudShop),
    on(0, 40, K::Arrow, T::ChooserCategory, 2),
    on(0, 50, K::Cell, T::ShopCell, 1),
    on(0, 60, K::Confirm, T::BuildOk),
    building(1, 0, kBarracks),
    on(1, 10, K::Arrow, T::HudSpeedUp),
    text(1, 20),
    on(1, 30, K::Arrow, T::HudTrain),
    on(1, 40, K::Row, T::FirstSoldierRow),
    on(1, 50, K::SmallArrow, T::BarracksFinish),
    text(2, 0, Before::CentreOnHousing),
    text(3, 0),
    on(3, 10, K::Arrow, T::HudAttack),
    on(3, 20, K::Arrow, T::AttackCampaign),
    text(3, 25),
    on(3, 30, K::Sideways, T::Stage, 0),
    on(3, 40, K::Sideways, T::StageFight),
    text(4, 0),
    on(4, 10, K::Deploy, T::None, 0),
    hold(4, 20, 40, 23, 80, 380),
    text(5, 0),
    building(5, 10, kBarracks),
    on(5, 20, K::Arrow, T::HudTrain),
    on(5, 30, K::Row, T::FirstSoldierRow),
    on(5, 40, K::SmallArrow, T::BarracksFinish),
    text(6, 0),
    on(6, 10, K::Arrow, T::HudAttack),
    on(6, 20, K::Arrow, T::AttackCampaign),
    text(6, 25),
    on(6, 30, K::Sideways, T::Stage, 1),
    on(6, 40, K::Sideways, T::StageFight),
    text(7, 0),
    on(7, 10, K::Deploy, T::None, 0),
    // North of the second stage's base, as in step 4: further south the
    // finger would stand on the troop bar.
    hold(7, 20, 40, 23, 580, 80),
    // The hero tower, the fourth row of the army category.
    text(8, 0),
    on(8, 10, K::Arrow, T::HudShop),
    on(8, 20, K::Arrow, T::ChooserCategory, 2),
    on(8, 30, K::Cell, T::ShopCell, 3),
    on(8, 40, K::Confirm, T::BuildOk),
    text(heroes::kSlotsText, Before::ClearSelection),
    building(heroes::kSlotsTower, kHeroTower),
    on(heroes::kSlotsOpen, K::Arrow, T::HudAppointment),
    on(heroes::kSlotsAuto, K::Arrow, T::AppointmentAuto),
    on(heroes::kSlotsClose, K::Under, T::AppointmentClose),
    text(heroes::kLevelText, Before::ClearSelection),
    building(heroes::kLevelHall, kHeroHall, Before::CentreOnTarget),
    text(heroes::kLevelHallText),
    on(heroes::kLevelOpen, K::Arrow, T::HudHero),
    on(heroes::kLevelUpgrade, K::Arrow, T::HeroUpgrade),
    on(heroes::kLevelClose, K::Under, T::HeroClose),
    text(heroes::kDrawText),
    on(heroes::kDrawOpen, K::Arrow, T::HudCardDraw),
    on(heroes::kDrawFirst, K::Arrow, T::DrawFirst),
    on(heroes::kDrawClose, K::Under, T::DrawClose),
    text(heroes::kFeedText),
    building(heroes::kFeedHall, kHeroHall, Before::CentreOnTarget),
    on(heroes::kFeedOpen, K::Arrow, T::HudHero),
    on(heroes::kFeedSkillTab, K::Under, T::HeroSkillTab),
    on(heroes::kFeedSkillUp, K::Under, T::HeroSkillUpgrade),
    on(heroes::kFeedMaterial, K::SkillMaterial, T::SkillMaterial),
    on(heroes::kFeedUpgrade, K::Arrow, T::SkillUp),
    text(heroes::kFeedDoneText),
    on(heroes::kFeedSkillClose, K::Under, T::SkillClose),
    text(heroes::kFeedCloseText),
    on(heroes::kFeedClose, K::Under, T::HeroClose),
    text(heroes::kAfterHeroes),
    building(13, 10, kBarracks),
    on(13, 20, K::Arrow, T::HudTrain),
    on(13, 30, K::Row, T::FirstSoldierRow),
    on(13, 40, K::SmallArrow, T::BarracksFinish),
    text(14, 0),
    on(14, 10, K::Arrow, T::HudAttack),
    on(14, 20, K::Arrow, T::AttackFind),
    text(15, 0),
    on(15, 10, K::Deploy, T::None, 1),
    hold(15, 20, 46, 27, 80, 350),
    text(16, 0),
    // The resource buildings of the resource category: gold mine, gold
    // storage, grain field, grain storage, each built and finished at once.
    text(17, 0),
    on(17, 10, K::Arrow, T::HudShop),
    on(17, 20, K::Arrow, T::ChooserCategory, 3),
    on(17, 30, K::Cell, T::ShopCell, 2),
    on(17, 40, K::Confirm, T::BuildOk),
    building(18, 0, kGoldMine),
    on(18, 10, K::Arrow, T::HudSpeedUp),
    text(19, 0),
    on(19, 10, K::Arrow, T::HudShop),
    on(19, 20, K::Arrow, T::ChooserCategory, 3),
    on(19, 30, K::Cell, T::ShopCell, 3),
    on(19, 40, K::Confirm, T::BuildOk),
    building(20, 0, kGoldStorage),
    on(20, 10, K::Arrow, T::HudSpeedUp),
    text(21, 0),
    on(21, 10, K::Arrow, T::HudShop),
    on(21, 20, K::Arrow, T::ChooserCategory, 3),
    on(21, 30, K::Cell, T::ShopCell, 0),
    on(21, 40, K::Confirm, T::BuildOk),
    building(22, 0, kGrainField),
    on(22, 10, K::Arrow, T::HudSpeedUp),
    text(23, 0),
    on(23, 10, K::Arrow, T::HudShop),
    on(23, 20, K::Arrow, T::ChooserCategory, 3),
    on(23, 30, K::Cell, T::ShopCell, 1),
    on(23, 40, K::Confirm, T::BuildOk),
    building(24, 0, kGrainStorage),
    on(24, 10, K::Arrow, T::HudSpeedUp),
    // The gold top-up that fills the storages: the third row of the top-ups.
    text(25, 0),
    on(25, 10, K::GemsSideways, T::HudGems),
    on(25, 20, K::Cell, T::ShopCell, 2),
    on(25, 30, K::CloseSideways, T::ShopClose),
    text(26, 0),
    building(26, 10, kTownHall),
    on(26, 20, K::Arrow, T::HudUpgrade),
    on(26, 30, K::Arrow, T::UpgradeOk),
    // A worker hut, the fifth row of the resource category.
    text(27, 0),
    on(27, 10, K::Arrow, T::HudShop),
    on(27, 20, K::Arrow, T::ChooserCategory, 3),
    on(27, 30, K::Cell, T::ShopCell, 4),
    on(27, 40, K::Confirm, T::BuildOk),
    // A first defence: the cannon, the first row of the defence category.
    text(28, 0, Before::ClearSelection),
    on(28, 10, K::Arrow, T::HudShop),
    on(28, 20, K::Arrow, T::ChooserCategory, 4),
    on(28, 30, K::Cell, T::ShopCell, 0),
    on(28, 40, K::Confirm, T::BuildOk),
    text(29, 0),
};

constexpr Row kCheckIn{kFinished, 0, K::CheckIn};

}  // namespace

const Row* find(int step, int subStep) {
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

}  // namespace fort::guide_steps
