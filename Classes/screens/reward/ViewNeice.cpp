/*
 * Draws the milestone lists of the event panel and pays their claims. One class serves every list:
 * m_list selects the layout in lookOf and the numbers in event_rules, and the subclasses at the
 * end add little more than creation. Rows are drawn from facts(), and a press is checked against
 * facts() again before it pays. A claim moves the list's counter, redraws the rows that exist and
 * has the panel decide its glows anew.
 */
#include "screens/reward/ViewNeice.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/gui/TableViewCell.h"
#include "fort/card/CardMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/UnitIds.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/reward/EventFacts.h"
#include "screens/reward/Neice.h"
#include "screens/reward/RewardKit.h"
#include "shell/DialogIds.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using namespace reward_screens;
using event_rules::List;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr float kCellWidth = 635;
constexpr float kPlateX = 10;
constexpr const char* kClaimSound = "levelup.wav";

// How a list lays its rows out.
struct Look {
    float rowHeight;
    // Added, with dy, to the position that would centre the list in the window.
    float dx;
    float dy;
    const char* plate;
    int plateWidth;
    engine::Rect plateCap;
    const char* label;  // filled with the day (k + 1) or the milestone
    int labelWidth;
    int labelAlignment;
    int amountSize;  // of the gems; 0 for the honour list's cards
};

// Shared by the four layouts that use the ui_neice_back_3 plate.
const engine::Rect kBack3Cap(5, 0, 3, 66);

// The layouts are built on the first call and kept for the whole run, so the returned reference
// stays valid.
const Look& lookOf(List list) {
    static const Look kSignIn{86, 86, -65, "ui_neice_back_3", 380, kBack3Cap, "第%d天", 100, kCentre, 24};
    static const Look kTownHall{115, 86, -175, "ui_neice_back_4", 315, engine::Rect(5, 0, 9, 102),
                                "基地等级%d", 150, kCentre, 24};
    static const Look kAchievements{86, 86, -175, "ui_neice_back_3", 270, kBack3Cap, "%d项成就到3星", 260, kCentre, 26};
    // The blanks in the label leave room for the cup that addAward draws there, so changing the
    // text or its size means moving the cup too.
    static const Look kHonour{115, 86, -165, "ui_neice_back_3", 255, kBack3Cap, "到达      %d", 300, kLeft, 0};
    static const Look kHeroLevel{86, 86, -175, "ui_neice_back_3", 270, kBack3Cap, "任意武将达到%d级", 260, kCentre, 24};
    switch (list) {
        case List::SignIn: return kSignIn;
        case List::TownHall: return kTownHall;
        case List::Achievements: return kAchievements;
        case List::Honour: return kHonour;
        case List::HeroLevel: return kHeroLevel;
    }
    // Reached only by a value outside the enum; it keeps every path returning a valid layout.
    return kSignIn;
}

// The label's number: the day for the sign-in list, else the milestone.
int labelNumber(List list, int k) {
    // k counts from 0, so the first sign-in row reads day 1. For the other lists k must be below
    // the number of milestones.
    return list == List::SignIn ? k + 1 : event_rules::listData(list).milestones[static_cast<std::size_t>(k)];
}

}  // namespace

bool ViewNeiceList::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    const int n = event_rules::listData(m_list).rows;
    // Rows and both slot lists are sized before the table exists: cellCount answers from rows, and
    // addRow writes the slots by milestone without a bounds check.
    rows.assign(static_cast<std::size_t>(n), 0);
    claimButtons.assign(rows.size(), nullptr);
    claimedMarks.assign(rows.size(), nullptr);
    engine::TableView* const table = base_screens::addListTable(*this, *this, *this, engine::Size(width, height),
                                                                engine::ScrollView::Direction::Vertical);
    if (!table) {
        return false;
    }
    tableView = table;
    // Loaded before the offset is set, since the lowest offset depends on the height of the loaded
    // rows.
    table->reloadData();
    // The list opens at its first milestone, the top row.
    table->setContentOffset(engine::Vec2(0, table->minContainerOffset().y), false);
    const Look& look = lookOf(m_list);
    // In a window 1136 wide, a list 635 wide with dx 86 starts at 250.5 + 86 = 336.5.
    table->setPosition((windowWidth() - width) / 2 + look.dx, (windowHeight() - height) / 2 + look.dy);
    return true;
}

std::size_t ViewNeiceList::cellCount(engine::TableView&) {
    return rows.size();
}

engine::Size ViewNeiceList::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, lookOf(m_list).rowHeight);
}

engine::TableViewCell* ViewNeiceList::cellAt(engine::TableView& table, std::size_t index) {
    const base_screens::ListCell made = base_screens::listCell(table, FormId::Neice, engine::Vec2(0, 0));
    if (made.form && index < rows.size()) {
        // Milestone 0 is the top row: the table fills from the bottom.
        addRow(*made.form, static_cast<int>(rows.size() - 1 - index));
    }
    return made.cell;
}

void ViewNeiceList::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    if (cell.index() < rows.size()) {
        // The same flip as in cellAt, since the slots go by milestone and cells by table index:
        // with 10 rows, cell 9 holds milestone 0.
        const std::size_t k = rows.size() - 1 - cell.index();
        claimButtons[k] = nullptr;
        claimedMarks[k] = nullptr;
    }
}

// Used both for drawing a row and for checking a claim, so the two judge by the same adjusted
// facts.
event_rules::Facts ViewNeiceList::facts() const {
    event_rules::Facts now = event_rules::currentFacts();
    fixFacts(now);
    return now;
}

void ViewNeiceList::addRow(UIForm& form, int k) {
    const Look& look = lookOf(m_list);
    const float h = look.rowHeight;
    const auto index = static_cast<std::size_t>(k);
    // Cleared first, because a rebuilt row may have changed from claimable to claimed and fills at
    // most one of the two.
    claimButtons[index] = nullptr;
    claimedMarks[index] = nullptr;
    // Rows 115 high take the taller background and rows 86 high the lower one; a new row height
    // must fit one of the two.
    if (h > 100) {
        panel(form, "ui_neice_back_2", static_cast<int>(kCellWidth), engine::Rect(5, 0, 5, 112), 2, 0);
    } else {
        panel(form, "ui_neice_back_1", static_cast<int>(kCellWidth), engine::Rect(5, 0, 13, 83), 2, 0);
    }
    UIThreeImage2* const plate = panel(form, look.plate, look.plateWidth, look.plateCap, kPlateX, 0, 1);
    if (plate) {
        // Centred only now, because the plate's height is known once it is made.
        plate->setPosition(kPlateX, (h - static_cast<float>(plate->getHeight())) / 2);
    }
    const float rightEnd = kCellWidth - 118;
    // Centres a 50-high button: y 18 in a row of 86 and 32.5 in one of 115.
    const float buttonY = (h - 50) / 2;
    switch (event_rules::rowState(m_list, k, facts())) {
        case event_rules::RowState::Claim:
            if (UIButton* const claim =
                    at(form.addButton(frameOf("ui_neice_btn_get"), this, &ViewNeiceList::getAward, 2), rightEnd,
                       buttonY)) {
                // Carries the milestone, not the table index, as getAward expects.
                claim->setData(k);
                claimButtons[index] = claim;
            }
            break;
        case event_rules::RowState::Claimed:
            claimedMarks[index] = image(form, "ui_neice_img_get", rightEnd, buttonY, 2);
            break;
        case event_rules::RowState::Bare:
            break;
    }
    addLabel(form, k, h);
    addAward(form, k, h);
}

void ViewNeiceList::addLabel(UIForm& form, int k, float rowHeight) {
    const Look& look = lookOf(m_list);
    // A centred label is centred on the plate: for sign-in 10 + (380 - 100) / 2 = 150. A
    // left-aligned one starts 10 points inside it, at 20.
    const float x = look.labelAlignment == kCentre ? kPlateX + (look.plateWidth - look.labelWidth) / 2.0f : kPlateX + 10;
    text(form, lumen::formatText(look.label, labelNumber(m_list, k)), 26, look.labelWidth, look.labelAlignment, x,
         rowHeight / 2 - 13, 2);
}

void ViewNeiceList::addAward(UIForm& form, int k, float rowHeight) {
    const Look& look = lookOf(m_list);
    // Just right of the plate, so it moves with the plate's width: 400 for sign-in, 275 for the
    // honour list.
    const float x = kPlateX + static_cast<float>(look.plateWidth) + 10;
    if (look.amountSize > 0) {
        const int gems = event_rules::listData(m_list).gems[static_cast<std::size_t>(k)];
        image(form, "ui_neice_back_num", x, rowHeight / 2 - 20, 1);
        image(form, "ui_icon_gem", x - 10, rowHeight / 2 - 25, 2);
        text(form, lumen::formatText("%d", gems), look.amountSize, 100, kCentre, x + 20, rowHeight / 2 - 12, 2);
        return;
    }
    // The honour list: the cup beside the label's blanks, the card at the right.
    if (UIImage* const cup = image(form, "ui_cup", kPlateX + 68, rowHeight / 2 - 24, 2)) {
        cup->setScale(0.8f);
    }
    const int cardId = event_rules::honourCards()[static_cast<std::size_t>(k)];
    const float cardY = (rowHeight - 100) / 2;
    // The last digit of the card id picks the quality frame, counted from 0: an id ending in 3
    // uses heroicon_2.
    image(form, lumen::formatText("heroicon_%d", cardId % 10 - 1), x, cardY, 1);
    // A card the catalogue lacks keeps its quality frame without a portrait.
    if (const fort::CardInfo* const card = fort::CardMgr::getSingleton().getNode(cardId)) {
        image(form, lumen::formatText("hero2_%d", fort::unit_id::pictureNumber(card->soldierid)), x + 4, cardY, 2);
    }
}

void ViewNeiceList::getAward(engine::Ref* sender) {
    const auto* const button = dynamic_cast<const UIButton*>(sender);
    // A sender that is not a button gives -1, which the check below turns away.
    const int k = button ? button->getData() : -1;
    // Only the milestone its row offers now; the counters may have changed since.
    if (k < 0 || event_rules::claimable(m_list, k, facts()) != k) {
        engine::logWarning("event list: milestone %d is not the one to claim; nothing claimed", k);
        // Redraws the rows so that they show what can be claimed now.
        rebuildRows();
        return;
    }
    const event_rules::ListData& data = event_rules::listData(m_list);
    // Milestones are reported counting from 1, and the counter below takes the same number:
    // claiming k 2 reports 3 and stores 3.
    fort::HttpClient::getSingleton().doNeiceTask(data.ctrl, k + 1);
    // A list without gem amounts skips this step; indexing its empty table would be out of range.
    if (!data.gems.empty()) {
        fort::LogicInfo::getSingleton().chgMoney(0, data.gems[static_cast<std::size_t>(k)]);
    }
    // Must be set before the rows are rebuilt and the glows refreshed, or both would still show
    // this milestone as open.
    event_rules::claimedCounter(m_list) = k + 1;
    rebuildRows();
    fort::SoundMgr::getSingleton().playEffect(kClaimSound);
    GameWorld* const world = host();
    if (world && world->neice) {
        world->neice->refreshFX();
    }
}

// Updates only the cells the table holds now. A row out of view is drawn from the current facts
// when cellAt next builds it.
void ViewNeiceList::rebuildRows() {
    engine::TableView* const table = tableView.get();
    if (!table) {
        return;
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (table->cellAtIndex(index)) {
            table->updateCellAtIndex(index);
        }
    }
}

ViewNeice_qd* ViewNeice_qd::create(float width, float height) {
    return engine::createInitialized<ViewNeice_qd>(width, height);
}

ViewNeice_js* ViewNeice_js::create(float width, float height) {
    return engine::createInitialized<ViewNeice_js>(width, height);
}

ViewNeice_cj* ViewNeice_cj::create(float width, float height) {
    return engine::createInitialized<ViewNeice_cj>(width, height);
}

bool ViewNeice_cj::init(float width, float height) {
    // Taken once, before the base init, because the reload in there can already build rows.
    starNums = event_rules::currentFacts().completeKinds;
    return ViewNeiceList::init(width, height);
}

ViewNeice_ry* ViewNeice_ry::create(float width, float height) {
    return engine::createInitialized<ViewNeice_ry>(width, height);
}

ViewNeice_wj* ViewNeice_wj::create(float width, float height) {
    return engine::createInitialized<ViewNeice_wj>(width, height);
}

bool ViewNeice_wj::init(float width, float height) {
    // Also taken before the base init, so the value is in place when the first rows are drawn.
    maxLevel = event_rules::currentFacts().heroLevel;
    return ViewNeiceList::init(width, height);
}
