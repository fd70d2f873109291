/*
 * Lists the battles of one log and carries out the replay and counter-attack buttons on its rows.
 * init and refresh take a snapshot of log ids from the list that logTab selects. cellAt looks the
 * id up again in the live list, has battle_log turn the record into a Row, and addRow and
 * addTroops draw it. A button press travels the same way back: the id stored in the button leads
 * recordOf to the record. logTab, m_logIds and rowCount belong together and must be set, in that
 * order, before the table reloads.
 */
#include "screens/battle/ViewAttackMsg.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/gui/TableViewCell.h"
#include "fort/card/CardMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"
#include "screens/battle/AttackRules.h"
#include "screens/battle/BattleScreens.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr int kRight = lumen::MapFont2::kAlignRight;
constexpr float kTroopStep = 59;
constexpr float kHeroScale = 0.56f;

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

// Handed to battle_log::rowOf as its test for units this client has data for. A hero passes when a
// card id belongs to it, any other unit when PersonMgr has an entry for it.
bool knownUnit(int unitId) {
    if (fort::LogicInfo::isHero(unitId)) {
        return fort::CardMgr::getSingleton().getCardIdBySoldier(unitId) != 0;
    }
    return fort::PersonMgr::getSingleton().getSoldierInfo(unitId) != nullptr;
}

// Returns the label, or null when the form made none, so callers that recolour it must check
// first.
UIImgFont* numberText(UIForm& form, int size, int maxWidth, int alignment, int z, const std::string& text, float x,
                      float y) {
    UIImgFont* const label = form.addImgFont(&form, lumen::kSceneNormalFont, size, maxWidth, alignment, z);
    if (label) {
        label->setString(text);
        label->setPosition(x, y);
    }
    return label;
}

UIImgBMFont* atlasText(UIForm& form, int size, int width, int alignment, int z, const std::string& text, float x,
                       float y) {
    UIImgBMFont* const label = form.addImgBMFont("", size, width, alignment, z);
    if (label) {
        label->setString(text);
        label->setPosition(x, y);
    }
    return label;
}

// Pictures that may be missing from the packs are left out without a word.
UIImage* optionalImage(UIForm& form, const std::string& frameName, float x, float y) {
    // The frame is looked up before the image is made, so a missing one ends in null and addImage
    // is never reached.
    engine::SpriteFrame* const frame = frameOf(frameName);
    return frame ? at(form.addImage(frame, 0), x, y) : nullptr;
}

}  // namespace

ViewAttackMsg* ViewAttackMsg::create(float width, float height) {
    return engine::createInitialized<ViewAttackMsg>(width, height);
}

bool ViewAttackMsg::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    // The tab comes first because records() reads it to pick the list.
    logTab = battle_log::kAttackLog;
    m_logIds = battle_log::listedLogIds(records());
    rowCount = m_logIds.size();
    engine::TableView* const table = battle_screens::addListTable(*this, *this, *this, engine::Size(width, height),
                                                                  engine::ScrollView::Direction::Vertical);
    if (!table) {
        return false;
    }
    // The newest battle on top.
    table->setFillOrder(engine::TableView::FillOrder::TopDown);
    tableView = table;
    table->reloadData();
    // The height is centred on a fixed 640 and not on the table's own height: a 640 high window
    // gives y = 20 however tall the table is.
    const engine::Vec2 place((battle_screens::windowWidth() - width) / 2 + 135,
                             (battle_screens::windowHeight() - 640) / 2 + 20);
    table->setPosition(place);
    showFX(place);
    return true;
}

const std::vector<fort::FightMsg>& ViewAttackMsg::records() const {
    // Any tab value other than kDefenceLog reads the attack log. The result refers to the live
    // list in LogicInfo, not to a copy.
    const fort::LogicInfo& state = player();
    return logTab == battle_log::kDefenceLog ? state.m_defenceLogs : state.m_attackLogs;
}

void ViewAttackMsg::refresh(int tab) {
    // An unknown tab number becomes the attack log, so what is stored here is one of the two
    // values that cellAt casts to battle_log::Tab.
    logTab = tab == battle_log::kDefenceLog ? battle_log::kDefenceLog : battle_log::kAttackLog;
    // The ids must be read after logTab changes, or the new tab would show the old tab's battles.
    m_logIds = battle_log::listedLogIds(records());
    rowCount = m_logIds.size();
    if (engine::TableView* const table = tableView.get()) {
        table->reloadData();
    }
}

std::size_t ViewAttackMsg::cellCount(engine::TableView&) {
    return rowCount;
}

engine::Size ViewAttackMsg::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::TableViewCell* ViewAttackMsg::cellAt(engine::TableView& table, std::size_t index) {
    const battle_screens::ListCell made = battle_screens::listCell(table, FormId::AttackUI, engine::Vec2(0, 0), false);
    // The lookup goes by id because the live list may have been refilled since the snapshot. A row
    // whose record has gone stays an empty cell instead of showing another battle.
    const fort::FightMsg* const record =
        index < m_logIds.size() ? battle_log::findLog(records(), m_logIds[index]) : nullptr;
    if (made.form && record) {
        addRow(*made.form,
               battle_log::rowOf(*record, static_cast<battle_log::Tab>(logTab), battle_log::KnownUnit(knownUnit)));
    }
    return made.cell;
}

// Positions are fixed offsets within a cell of kCellWidth by kCellHeight, so a change to either
// constant means moving them too.
void ViewAttackMsg::addRow(UIForm& form, const battle_log::Row& row) {
    at(form.addImage(frameOf("ui_attackmsg_msgback"), 0), 15, 0);
    if (UIImgBMFont* const age = atlasText(form, 16, 200, kCentre, 1,
                                           lumen::ViewStringMgr::getSingleton().format("attack_time", row.age), 360,
                                           20)) {
        age->setScaleX(0.8f);
    }
    atlasText(form, 20, 300, kLeft, 0, row.name, 90, 127);
    numberText(form, 20, 300, kLeft, 0, lumen::formatText("%d", row.gold), 100, 12);
    numberText(form, 20, 300, kLeft, 0, lumen::formatText("%d", row.oil), 250, 12);
    numberText(form, 20, 100, kCentre, 50, lumen::formatText("%d", row.level), -5, 127);
    if (UIImgFont* const trophies = numberText(form, 20, 300, kLeft, 0, lumen::formatText("%d", row.trophies), 330, 123)) {
        trophies->setColor(240, 200, 0);
    }
    if (UIImgFont* const change =
            numberText(form, 26, 300, kLeft, 0, lumen::formatText("%d", row.trophyChange), 540, 125)) {
        change->setColor(240, 200, 0);
    }
    optionalImage(form, row.result, 420, 118);
    if (UIButton* const replay = at(form.addButton(frameOf("ui_attackmsg_ckbtn"), this,
                                                   &ViewAttackMsg::showRecord, 0),
                                    500, 65)) {
        replay->setData(row.logid);
        // The replay button is made for every row drawn and hidden when the battle cannot be
        // replayed, whereas the counter-attack button below is not made at all unless it applies.
        replay->setVisible(row.canReplay);
    }
    if (row.canStrikeBack) {
        if (UIButton* const strike = at(form.addButton(frameOf("ui_attackmsg_fjbtn"),
                                                       this, &ViewAttackMsg::attack, 0),
                                        500, 5)) {
            strike->setData(row.logid);
        }
    }
    // Zero stars draws no picture; two stars asks for ui_attackmsg_star2.
    if (row.stars > 0) {
        optionalImage(form, lumen::formatText("ui_attackmsg_star%d", row.stars), 28, 5);
    }
    addTroops(form, row);
}

// Troops stand side by side, kTroopStep apart: the third has i = 2, so x = 59 * 2 + 40 = 158 and
// its count text sits at 158 - 45 = 113. Nothing here limits the number of troops, so the row's
// list decides how far right they reach.
void ViewAttackMsg::addTroops(UIForm& form, const battle_log::Row& row) {
    for (std::size_t i = 0; i < row.troops.size(); ++i) {
        const battle_log::Troop& troop = row.troops[i];
        const float x = kTroopStep * static_cast<float>(i) + 40;
        constexpr float y = 60;
        if (troop.hero) {
            if (engine::SpriteFrame* const card = battle_screens::heroCardFrame(troop.unitId)) {
                if (UIImage* const frame = at(form.addImage(card, 0), x, y)) {
                    frame->setScale(kHeroScale);
                }
            }
            // The portrait sits 2 lower than its card and takes the same scale; changing one scale
            // alone would pull the two apart.
            if (UIImage* const portrait = at(form.addImage(battle_screens::heroPortrait(troop.kind), 0), x, y - 2)) {
                portrait->setScale(kHeroScale);
            }
        } else {
            optionalImage(form, lumen::formatText("player4_%d", troop.kind), x, y);
            for (int j = 0; j < troop.stars; ++j) {
                at(form.addImage(frameOf("ui_main_img_star_small"), 0), x + 4 + 10.0f * static_cast<float>(j), y + 30);
            }
        }
        numberText(form, 16, 100, kRight, 0, lumen::formatText("x%d", troop.count), x - 45, y);
    }
}

// ----- the buttons ---------------------------------------------------------------

const fort::FightMsg* ViewAttackMsg::recordOf(engine::Ref* sender) const {
    // A sender that is null or not a UIButton gives id 0, which then goes through the same lookup
    // and warning as an id that has left the list.
    const UIButton* const button = dynamic_cast<const UIButton*>(sender);
    const int logid = button ? button->getData() : 0;
    const fort::FightMsg* const record = battle_log::findLog(records(), logid);
    if (!record) {
        engine::logWarning("battle log: entry %d is no longer in the list", logid);
    }
    return record;
}

void ViewAttackMsg::showRecord(engine::Ref* sender) {
    const fort::FightMsg* const record = recordOf(sender);
    if (!record) {
        return;
    }
    // The replay is chosen before the scene change starts. Without a host world the choice is
    // still made, but no screen changes.
    player().chg2Replay(record->logid);
    if (GameWorld* const world = battle_screens::host()) {
        world->hideAttackUI();
        world->hideMainUI();
        world->showChgScene(0);
    }
}

void ViewAttackMsg::attack(engine::Ref* sender) {
    const fort::FightMsg* const record = recordOf(sender);
    if (!record) {
        return;
    }
    GameWorld* const world = battle_screens::host();
    fort::LogicInfo& state = player();
    // Seconds of shield left: prottime 1000 at time 940 gives 60, and a shield that has run out
    // gives zero or less.
    const int shield = state.m_myInfo.prottime - fort::LogicInfo::nowSeconds();
    // Both refusals return before anything is hidden, so the attack menu stays open behind the
    // message box.
    switch (attack_rules::counterAttackRefusal(state.m_housingUsed, shield)) {
        case attack_rules::Refusal::kNoArmy:
            MsgUI_break::show(MsgUI_break::kNoSoldiers, battle_screens::viewText("no_soldier"), world,
                              MsgUI_break::kRetrySearch);
            return;
        case attack_rules::Refusal::kShieldUp:
            // The box's OK strikes back the record of this log id.
            MsgUI_break::show(MsgUI_break::kShieldUp, battle_screens::viewText("have_protect"), world, record->logid);
            return;
        default:
            break;
    }
    // Both numbers are copied out first because record points into the live log. Nothing below
    // touches the record, so it does not matter if hiding the menu or starting the search changes
    // that list.
    const int attacker = record->score.attacker.uid;
    const int logid = record->logid;
    if (world) {
        world->hideAttackUI();
    }
    // The opponent is requested before the scene change is shown, and also when there is no host
    // world.
    state.findAttackUserFC(attacker, logid);
    if (world) {
        world->showChgScene(0);
    }
}

void ViewAttackMsg::showFX(engine::Vec2 target) {
    if (engine::TableView* const table = tableView.get()) {
        // This list starts a full window width to the left, without the 140 offset of the army and
        // hero lists: x = -960 in a 960 wide window.
        battle_screens::slideInFrom(*table, -battle_screens::windowWidth(), target);
    }
}

void ViewAttackMsg::closeFX() {
    if (engine::TableView* const table = tableView.get()) {
        battle_screens::slideOutTo(*table, -battle_screens::windowWidth());
    }
}
