// The building context bar of the home HUD: the buttons a selected building
// gets, their entrance, prices and handlers, and the tutorial steps that run
// through selecting buildings.

#include <initializer_list>
#include <optional>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "fort/building/Building.h"
#include "fort/clan/ClanMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/MoneyCode.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

using main_ui::ContextButton;
namespace steps = fort::guide_steps;
namespace opening = steps::opening;
namespace campaign = steps::campaign;
namespace heroes = steps::heroes;
namespace raid = steps::raid;
namespace resources = steps::resources;
namespace closing = steps::closing;

// The record state in which onSelect gathers the healing and wall facts and in which a selection
// can move the tutorial on; state 1, handled apart in tutorialOnSelect, is a construction that can
// be sped up.
constexpr int kWorking = 2;
// The height at which the buttons come to rest. Both the starting position and the last move of
// the entrance use it, so a change here shifts the whole bar, while the turning points -50 and 30
// stay as they are.
constexpr float kBarY = 10;
// Takes the price as its one number and says that it exceeds what the vault can hold, not what the
// player holds.
constexpr const char* kVaultTooSmall = "需要%d块金币，超出金库容量，请先提升金库等级。";
constexpr const char* kWallLineQuestion = "提升城墙等级需要%d块金币。是否确定提升？";

// One row per button of the bar. buildContextBar turns each row into a hidden button, so a new
// kind of button needs a row here as well as a rule that selects it.
struct ButtonLook {
    // Also the index of the button's slot in m_context, which is why the rows need not follow the
    // order of the enum.
    ContextButton which;
    const char* frame;
    void (MainUI::*handler)(engine::Ref*);
};

// In creation order.
const ButtonLook kLooks[main_ui::kContextButtons] = {
    {ContextButton::Info, "ui_main_info", &MainUI::menuInfoCallback},
    {ContextButton::UpLevel, "ui_main_uplevel", &MainUI::menuUpLevelCallback},
    {ContextButton::Barrack, "ui_main_barrack", &MainUI::menuBarrackCallback},
    {ContextButton::Cancel, "ui_main_cancel", &MainUI::menuCancelCallback},
    {ContextButton::Fast, "ui_main_fast", &MainUI::menuFastCallback},
    {ContextButton::WallLine, "ui_main_row", &MainUI::onSelectRow},
    {ContextButton::Rotate, "ui_main_rorate", &MainUI::onSelectRotate},
    {ContextButton::WallLineUpLevel, "ui_main_uplevel", &MainUI::onSelectUpdate},
    {ContextButton::HeroHeal, "ui_main_herohp", &MainUI::menuHPCallback},
    {ContextButton::Hero, "ui_main_hero", &MainUI::menuHeroCallback},
    {ContextButton::Appointment, "ui_main_peizhi", &MainUI::menuPeizhiCallback},
    {ContextButton::Clan, "ui_main_alliance", &MainUI::menuAllianceCallback},
    {ContextButton::Remove, "ui_main_chucao", &MainUI::menuChucaoCallback},
    {ContextButton::FinishRemove, "ui_main_kschucao", &MainUI::menuKsChucaoCallback},
    {ContextButton::Research, "ui_main_research", &MainUI::menuResearchCallback},
};

engine::SpriteFrame* frame(const char* name) {
    return lumen::ImgMgr::getSingleton().getFrame(name);
}

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

fort::PlayerScene& scene() {
    return fort::PlayerScene::getSingleton();
}

fort::GuideMgr& tutorial() {
    return fort::GuideMgr::getSingleton();
}

// Moves the tutorial by the first move whose step it stands at, whatever
// its sub-step.
void advanceFromStep(std::initializer_list<steps::Move> moves) {
    // The first match ends the search, so one tap makes at most one move, even if the step it
    // leads to is the start of a later entry in the list.
    for (const steps::Move& move : moves) {
        if (tutorial().step == move.from.step) {
            tutorial().refresh(move.to);
            return;
        }
    }
}

// A construction the tutorial finishes at once, selected: the speed-up.
void pointAtSpeedUp(const steps::QuickFinish& finish) {
    // The second move leads from the speed-up to itself: a player who deselects the building and
    // selects it again at that step is shown the speed-up once more instead of getting no pointer.
    tutorial().advance({{finish.building, finish.speedUp}, {finish.speedUp, finish.speedUp}});
}

// The current building and its record, when both are there.
fort::Building* selectedWithRecord() {
    // The removal, speed-up and healing handlers go through this check, because the selection can
    // be empty by the time a button is tapped.
    fort::Building* const building = scene().curBuilding;
    return building && building->record ? building : nullptr;
}

}  // namespace

// ----- building the bar (called by MainUI::init) ----------------------------------------

void MainUI::buildContextBar() {
    // Creates every button once and keeps it hidden; a selection later just picks which ones to
    // show. The prices and icons are attached afterwards because they need their owning button to
    // exist.
    for (const ButtonLook& look : kLooks) {
        UIButton* const made = addButton(frame(look.frame), this, look.handler, 0);
        if (made) {
            made->setVisible(false);
        }
        // A button that could not be made leaves a null in its slot. The code that walks the slots
        // or asks for a button checks for that.
        m_context[static_cast<std::size_t>(look.which)] = made;
    }
    // Yields null when the button or the label is missing, so the members filled from it have to
    // be tested before use, as setPriceLabel and showPrices do.
    const auto priceOn = [this](ContextButton which, int size, int width, int alignment, float x, float y) {
        UIButton* const owner = contextButton(which);
        UIImgBMFont* const label = owner ? addImgBMFont(owner, "", size, width, alignment, 1) : nullptr;
        if (label) {
            label->setPosition(x, y);
        }
        return label;
    };
    // The same spot serves the gold and the oil icon of a button, so these two start hidden and
    // setPriceLabel reveals the one that fits the currency.
    const auto iconOn = [this](ContextButton which, const char* frameName, bool hidden) {
        UIButton* const owner = contextButton(which);
        UIImage* const icon = owner ? addImage(owner, frame(frameName), 1) : nullptr;
        if (icon) {
            icon->setPosition(75, 82);
            icon->setVisible(!hidden);
        }
        return icon;
    };
    // Starts as an empty text; the amount is known once a building is selected and is filled in by
    // showPrices.
    upLevelPrice = priceOn(ContextButton::UpLevel, 14, 200, lumen::MapFont2::kAlignRight, -123, 89);
    upLevelGoldIcon = iconOn(ContextButton::UpLevel, "ui_icon_money_small", true);
    upLevelOilIcon = iconOn(ContextButton::UpLevel, "ui_icon_oil_small", true);
    heroHealPrice = priceOn(ContextButton::HeroHeal, 20, 80, lumen::MapFont2::kAlignCenter, 15, 80);
    removePrice = priceOn(ContextButton::Remove, 14, 200, lumen::MapFont2::kAlignRight, -123, 89);
    removeGoldIcon = iconOn(ContextButton::Remove, "ui_icon_money_small", true);
    removeOilIcon = iconOn(ContextButton::Remove, "ui_icon_oil_small", true);
    finishRemovePrice = priceOn(ContextButton::FinishRemove, 18, 100, lumen::MapFont2::kAlignCenter, 10, 85);
    // Finishing a removal is priced in gems alone, so this icon is visible from the start and
    // hideContextBar leaves it out. It sits 5 further left than the shared icon position.
    if (UIImage* const gem = iconOn(ContextButton::FinishRemove, "ui_icon_gem_small", false)) {
        gem->setPosition(70, 82);
    }
}

// ----- selection -----------------------------------------------------------------------------

void MainUI::hideContextBar() {
    // Hides all slots and not just the buttons in shownButtons, so the result does not depend on
    // that list being up to date.
    for (UIButton* const button : m_context) {
        if (button) {
            button->setVisible(false);
        }
    }
    // setPriceLabel shows an icon but hides none. Without this reset, a building priced in gold
    // selected after one priced in oil would show both icons on top of each other.
    for (UIImage* const icon : {upLevelGoldIcon, upLevelOilIcon, removeGoldIcon, removeOilIcon}) {
        if (icon) {
            icon->setVisible(false);
        }
    }
    // showButtons appends to this list, so it has to be empty before the next selection; isShown
    // also answers from it.
    shownButtons.clear();
}

// Every call starts from an empty bar, and the early returns below rely on that: a deselection, a
// missing record or a building the tutorial refuses all end with no buttons.
void MainUI::onSelect(bool selected, fort::UserBuildingInfo* record) {
    hideContextBar();
    if (tutorial().isFinished()) {
        scene().clearGuideSpr();
    }
    if (!selected) {
        pointTutorialBack();
        return;
    }
    // The tutorial's refusal comes before any sound, step or button, so tapping the wrong building
    // has no effect besides clearing the bar.
    if (!record || !tutorialAllows(record->bid)) {
        return;
    }
    const int id = record->bid;
    main_ui::SelectionFacts facts;
    // In other states the facts keep their defaults, so neither a healing time nor a wall line is
    // looked up for a building under construction.
    if (record->state == kWorking) {
        facts.heroHealSeconds = scene().getHerotowerHPCD(record);
        facts.wallLineSelectable = scene().canSelectWall_line();
    }
    std::vector<ContextButton> buttons = main_ui::contextButtons(record->state, id, facts);
    // The healing price is set here rather than in showPrices because the remaining seconds are
    // already at hand in the facts.
    if (facts.heroHealSeconds > 0 && heroHealPrice) {
        heroHealPrice->setString(lumen::formatText("%d", main_ui::gemsForSeconds(facts.heroHealSeconds)));
    }
    tutorialOnSelect(record->state, id);
    // Dropping the last two digits leaves the kind of building: 30201 and 30205 both give 302 and
    // so the same sound.
    playerEffect(id / 100);
    // At the last level there is nothing to upgrade to.
    const fort::Building* const current = scene().curBuilding;
    // The selected building's own table row takes precedence; the id in the record stands in when
    // there is no current building or it has no row.
    const int rowId = current && current->buildInfo ? current->buildInfo->id : id;
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        // Levels of a building have consecutive ids, so 20101 looks for 20102. If that row does
        // not exist, the upgrade button is taken out before the bar is laid out and leaves no gap.
        if (*it == ContextButton::UpLevel && !fort::BuildingMgr::getSingleton().getBuildingInfo(rowId + 1)) {
            // Erasing invalidates the iterator, so the loop has to stop here.
            buttons.erase(it);
            break;
        }
    }
    // The order matters: this fills shownButtons, the next call places and reveals what is in it,
    // and showPrices asks it which price is needed.
    showButtons(buttons);
    onRefurbishBuildingBtn();
    showPrices();
}

// Just collects the buttons; onRefurbishBuildingBtn makes them visible. Whoever calls this empties
// shownButtons first, otherwise old buttons would take up room in the row. Missing buttons are
// skipped, so the list holds no nulls.
void MainUI::showButtons(const std::vector<ContextButton>& buttons) {
    for (const ContextButton which : buttons) {
        if (UIButton* const button = contextButton(which)) {
            shownButtons.push_back(button);
        }
    }
}

// During the tutorial only the building its step needs gets a bar.
bool MainUI::tutorialAllows(int id) const {
    // The ids are compared exactly, level included: at a training step 30201 gets its bar, while
    // 30202 would not. Steps not listed leave every building open.
    switch (tutorial().step) {
        case opening::kFirstTraining.barracks.step:
        case campaign::kSecondTraining.barracks.step: return id == 30201;
        case resources::kGoldMineFinish.building.step: return id == 20501;
        case resources::kGoldStorageFinish.building.step: return id == 20601;
        case resources::kGrainFieldFinish.building.step: return id == 20301;
        case resources::kGrainStorageFinish.building.step: return id == 20401;
        case closing::kTownHall.step: return id == 20101;
        default: return true;
    }
}

void MainUI::tutorialOnSelect(int recordState, int id) const {
    // While the building is still under construction, the tutorial can do no more than point at
    // the speed-up, so the moves for finished buildings below are not reached.
    if (recordState == 1) {
        switch (id) {
            case 30201: pointAtSpeedUp(opening::kBarracksFinish); break;
            case 20501: pointAtSpeedUp(resources::kGoldMineFinish); break;
            case 20601: pointAtSpeedUp(resources::kGoldStorageFinish); break;
            case 20301: pointAtSpeedUp(resources::kGrainFieldFinish); break;
            case 20401: pointAtSpeedUp(resources::kGrainStorageFinish); break;
            default: break;
        }
        return;
    }
    if (recordState != kWorking) {
        return;
    }
    // A range covers every level of the kind, 30201 as well as 30204, whereas the resource
    // buildings and the town hall below match one exact id.
    if (id >= 30200 && id <= 30299) {
        advanceFromStep({{opening::kFirstTraining.barracks, opening::kFirstTraining.text},
                         {campaign::kSecondTraining.barracks, campaign::kSecondTraining.train},
                         {raid::kThirdTraining.barracks, raid::kThirdTraining.train}});
    } else if (id >= 30600 && id <= 30699) {
        advanceFromStep({{heroes::kLevelHall, heroes::kLevelHallText}, {heroes::kFeedHall, heroes::kFeedOpen}});
    } else if (id >= 30700 && id <= 30799) {
        advanceFromStep({{heroes::kSlotsTower, heroes::kSlotsOpen}});
    } else if (id == 20501) {
        advanceFromStep({{resources::kGoldMineBuild.text, resources::kGoldMineFinish.building}});
    } else if (id == 20601) {
        advanceFromStep({{resources::kGoldStorageBuild.text, resources::kGoldStorageFinish.building}});
    } else if (id == 20301) {
        advanceFromStep({{resources::kGrainFieldBuild.text, resources::kGrainFieldFinish.building}});
    } else if (id == 20401) {
        advanceFromStep({{resources::kGrainStorageBuild.text, resources::kGrainStorageFinish.building}});
    } else if (id == 20101) {
        tutorial().advance({{closing::kTownHall, closing::kTownHallUpgrade}});
    }
}

// After a deselection the tutorial arrow points at the building the step needs again.
void MainUI::pointTutorialBack() const {
    // The town hall's step is set again as a whole; for other steps just the arrow is placed. A
    // target of 0 means the step is tied to no building and nothing is pointed at.
    const int step = tutorial().step;
    if (step == closing::kTownHall.step) {
        tutorial().refresh(closing::kTownHall);
        return;
    }
    if (const int target = steps::buildingOfStep(step); target != 0) {
        tutorial().pointAtBuilding(target, false);
    }
}

void MainUI::playerEffect(int kind) {
    // A kind without a sound of its own yields null and stays silent.
    if (const char* const sound = main_ui::selectionSound(kind)) {
        fort::SoundMgr::getSingleton().playEffect(sound);
    }
}

void MainUI::onRefurbishBuildingBtn() {
    const int count = static_cast<int>(shownButtons.size());
    // front() below needs at least one button.
    if (count == 0) {
        return;
    }
    // The first button's width is taken for all of them, so the row is evenly spaced as long as
    // the buttons are equally wide. With a width of 100, each one starts 110 after the one before.
    const int buttonWidth = static_cast<int>(shownButtons.front()->contentSize().width);
    const int windowWidth = static_cast<int>(engine::Director::instance().visibleSize().width);
    int x = main_ui::firstButtonX(count, buttonWidth, windowWidth);
    for (int i = 0; i < count; ++i) {
        UIButton* const button = shownButtons[static_cast<std::size_t>(i)];
        const float fx = static_cast<float>(x);
        // A quick second selection can come while the last entrance is still running; its leftover
        // moves and fades would pull against the new ones.
        button->stopAllActions();
        button->setOpacity(0);
        button->setVisible(true);
        button->setPosition(fx, kBarY);
        // Later buttons take longer, which makes the row come in from left to right: the first
        // fades in over 0.15 seconds, the third over 0.45. The fade runs alongside the moves
        // below.
        button->runAction(engine::FadeIn::create(static_cast<float>(i + 1) * 0.15f));
        // The move of zero length drops the button below its place, the second lifts it past its
        // resting height to 30, and the last lets it settle at 10. For the third button the rise
        // takes 0.18 seconds.
        button->runAction(engine::Sequence::create(
            engine::MoveTo::create(0, engine::Vec2(fx, -50)),
            engine::MoveTo::create(static_cast<float>(i + 1) * 0.06f, engine::Vec2(fx, 30)),
            engine::MoveTo::create(0.1f, engine::Vec2(fx, kBarY))));
        x += buttonWidth + 10;
    }
}

// A button that was not created gives null here and matches nothing, since showButtons stores no
// nulls.
bool MainUI::isShown(ContextButton which) const {
    const UIButton* const button = contextButton(which);
    for (const UIButton* const shown : shownButtons) {
        if (shown == button) {
            return true;
        }
    }
    return false;
}

// Writes the amount for any currency, but colour and icon follow for gold and oil alone. The icon
// of the other currency is not touched, so the caller must have hidden both beforehand.
void MainUI::setPriceLabel(UIImgBMFont* label, UIImage* goldMark, UIImage* oilMark, int cost, int moneyCode) {
    if (!label) {
        return;
    }
    label->setString(lumen::formatText("%d", cost));
    if (moneyCode != fort::MoneyCode::Gold && moneyCode != fort::MoneyCode::Oil) {
        return;
    }
    // Holding exactly the cost is enough: 500 held against a cost of 500 stays white, 499 turns
    // red.
    const bool cannotPay = player().getMoney(moneyCode) < cost;
    // White is set explicitly because the label is reused and would otherwise keep the red of an
    // earlier selection.
    label->setColor(cannotPay ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
    UIImage* const mark = moneyCode == fort::MoneyCode::Gold ? goldMark : oilMark;
    if (mark) {
        mark->setVisible(true);
    }
}

// Fills in at most one of the three prices, in the order upgrade, removal, finished removal. It
// needs the table row of the current building and leaves the labels alone without one.
void MainUI::showPrices() {
    const fort::Building* const current = scene().curBuilding;
    if (!current || !current->buildInfo) {
        return;
    }
    const fort::BuildingInfo& row = *current->buildInfo;
    if (isShown(ContextButton::UpLevel)) {
        // The cost of an upgrade stands in the row of the level it leads to, not in that of the
        // present level; a removal below is priced from the building's own row.
        if (const fort::BuildingInfo* const next = fort::BuildingMgr::getSingleton().getBuildingInfo(row.id + 1)) {
            setPriceLabel(upLevelPrice, upLevelGoldIcon, upLevelOilIcon, next->buildCost, next->buildResource);
        }
    } else if (isShown(ContextButton::Remove)) {
        setPriceLabel(removePrice, removeGoldIcon, removeOilIcon, row.buildCost, row.buildResource);
    } else if (isShown(ContextButton::FinishRemove) && finishRemovePrice) {
        // Worked out from the time left at the moment of selection; nothing here updates it while
        // the bar stays open.
        finishRemovePrice->setString(lumen::formatText("%d", main_ui::gemsForSeconds(current->remainSecs)));
    }
}

// ----- handlers ------------------------------------------------------------------------------

void MainUI::menuInfoCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showInfoUI);
}

void MainUI::menuUpLevelCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showUpLevelUI);
    tutorial().advance({{closing::kTownHallUpgrade, closing::kTownHallConfirm}});
}

void MainUI::menuBarrackCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showBarrackUI);
    tutorial().advance({{opening::kFirstTraining.train, opening::kFirstTraining.soldierRow},
                        {campaign::kSecondTraining.train, campaign::kSecondTraining.soldierRow},
                        {raid::kThirdTraining.train, raid::kThirdTraining.soldierRow}});
}

void MainUI::menuHeroCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showHeroUI2);
    tutorial().advance({{heroes::kLevelOpen, heroes::kLevelUpgrade}, {heroes::kFeedOpen, heroes::kFeedSkillTab}});
}

void MainUI::menuPeizhiCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showHeroListUI);
    tutorial().advance({{heroes::kSlotsOpen, heroes::kSlotsAuto}});
}

void MainUI::menuResearchCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showLabUI);
}

void MainUI::menuAllianceCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showAllianceUI);
    fort::ClanMgr& clans = fort::ClanMgr::getSingleton();
    // An id of 0 means the player is in no clan and there is nothing to ask for. Otherwise the
    // list is emptied before the request, so members from an earlier answer do not linger in it.
    if (clans.m_myClanId != 0) {
        clans.m_members.clear();
        fort::HttpClient::getSingleton().requestAllianceData(clans.m_myClanId);
    }
}

void MainUI::menuCancelCallback(engine::Ref*) {
    // Set before the box is opened, since showMsgUI_break is called without saying what is to be
    // asked.
    player().m_msgBoxType = MsgUI_break::kCancelBuild;
    GameWorld::onCurrent(&GameWorld::showMsgUI_break);
}

void MainUI::menuFastCallback(engine::Ref*) {
    // The tutorial's own constructions finish at once, without the question
    // and paid as usual; it moves on once the building is finished.
    const std::optional<steps::Move> finish =
        tutorial().moveFrom({{opening::kBarracksFinish.speedUp, opening::kFirstTraining.text},
                             {resources::kGoldMineFinish.speedUp, resources::kGoldStorageBuild.text},
                             {resources::kGoldStorageFinish.speedUp, resources::kGrainFieldBuild.text},
                             {resources::kGrainFieldFinish.speedUp, resources::kGrainStorageBuild.text},
                             {resources::kGrainStorageFinish.speedUp, resources::kGoldText}});
    // A result of 1 means the building was finished. With any other result the tutorial keeps its
    // step, so the player can tap the button again; either way the usual question is skipped.
    if (finish) {
        if (player().fastBuilding(scene().curBuilding) == 1) {
            tutorial().refresh(finish->to);
        }
        return;
    }
    player().m_msgBoxType = MsgUI_break::kFinishNow;
    GameWorld::onCurrent(&GameWorld::showMsgUI_break);
}

// Pays gems to end a hero tower's healing time. The time is read afresh instead of taken from the
// label, so the price charged fits the moment of the tap and can be lower than the one shown.
void MainUI::menuHPCallback(engine::Ref*) {
    fort::Building* const building = selectedWithRecord();
    if (!building) {
        return;
    }
    const int seconds = scene().getHerotowerHPCD(building->record);
    // The healing may have run out while the bar was open; then nothing is charged.
    if (seconds < 1) {
        return;
    }
    const int price = main_ui::gemsForSeconds(seconds);
    if (player().getMoney(fort::MoneyCode::Gem) < price) {
        MsgUI_break::show(MsgUI_break::kNoGems, "", nullptr, MsgUI_break::kRetryNone);
        return;
    }
    scene().clearHerotowerHPCD(building->record);
    player().chgMoney(fort::MoneyCode::Gem, -price);
    // Treated like a deselection: the bar closes, because its healing button and price no longer
    // apply.
    onSelect(false, nullptr);
}

// Removes the selected object for its table price. Too little gold or oil is caught here first;
// removeBuilding then makes its own checks and reports through its result.
void MainUI::menuChucaoCallback(engine::Ref*) {
    fort::Building* const building = selectedWithRecord();
    if (!building || !building->buildInfo) {
        return;
    }
    const int cost = building->buildInfo->buildCost;
    const int code = building->buildInfo->buildResource;
    const int held = player().getMoney(code);
    if (held < cost) {
        // The box names the shortfall, not the price: a cost of 500 with 320 held shows 180. For
        // any other currency the handler ends without a message.
        if (code == fort::MoneyCode::Gold || code == fort::MoneyCode::Oil) {
            MsgUI_break::show(code == fort::MoneyCode::Gold ? MsgUI_break::kNoGold : MsgUI_break::kNoOil,
                              lumen::formatText("%d", cost - held), nullptr, MsgUI_break::kRetryRemove);
        }
        return;
    }
    // Filled in by removeBuilding and shown as the number in the box if the removal fails.
    int missing = 0;
    const int result = player().removeBuilding(building, missing);
    // Results below 1 double as the kind of message, which is why the value is handed straight to
    // the box.
    if (result < 1) {
        MsgUI_break::show(result, lumen::formatText("%d", missing), nullptr, MsgUI_break::kRetryRemove);
    }
}

void MainUI::menuKsChucaoCallback(engine::Ref*) {
    fort::Building* const building = selectedWithRecord();
    // Once the removal has run out by itself there is no time left to buy, so a late tap does
    // nothing.
    if (building && building->remainSecs > 0) {
        player().fastBuilding(building);
    }
}

void MainUI::onSelectRow(engine::Ref*) {
    scene().selectWall_line();
    // The single wall's buttons make way for those of the line. They are hidden before their
    // pointers are dropped, and the list must be empty because showButtons appends.
    while (!shownButtons.empty()) {
        shownButtons.back()->setVisible(false);
        shownButtons.pop_back();
    }
    showButtons({ContextButton::Rotate, ContextButton::WallLineUpLevel});
    onRefurbishBuildingBtn();
}

void MainUI::onSelectRotate(engine::Ref*) {
    scene().rotationSelectWall_line();
    // The button is hidden but stays in shownButtons, so the rotate button keeps its place and
    // further turns need no new layout.
    if (UIButton* const upgrade = contextButton(ContextButton::WallLineUpLevel)) {
        upgrade->setVisible(false);
    }
}

void MainUI::onSelectUpdate(engine::Ref*) {
    const int price = scene().getUpdateWallPrice_line();
    // Compares with the vault's capacity, not with the gold held: with room for 4000, a line
    // costing 5000 could not be saved up for at all. This comes before the worker check, so a
    // player with both problems is told about the vault.
    if (player().m_myInfo.maxGold < price) {
        MsgUI_break::show(MsgUI_break::kNotice, lumen::formatText(kVaultTooSmall, price), nullptr, MsgUI_break::kRetryNone);
    } else if (!player().hasFreeWorker()) {
        MsgUI_break::show(MsgUI_break::kNoWorker, "", nullptr, MsgUI_break::kRetryWallLine);
    } else {
        // Nothing is spent here; the box puts the question with the price of the whole line.
        MsgUI_break::show(MsgUI_break::kWallLine, lumen::formatText(kWallLineQuestion, price), nullptr, MsgUI_break::kRetryNone);
    }
}
