/*
 * Lets the player pick one emblem from a sideways scrolling table and passes the pick to the clan
 * window if one is open. `selected` holds the choice: addEmblem sets a new mark from it, while
 * selectFlag updates it and the marks already built. flagButtons and flagMarks cover only the
 * columns that exist at the moment, so a null entry in them is normal.
 */
#include "screens/clan/ViewFlag.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/gui/TableViewCell.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/AllianceUI.h"
#include "screens/clan/ClanScreens.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"

namespace {

using clan_screens::at;
using clan_screens::frameOf;

constexpr float kEmblemX = 22;
constexpr float kUpperY = 215;
constexpr float kLowerY = 45;
// The mark starts this much left of and below its emblem: the upper one at 22 - 5 = 17 and 215 - 5
// = 210.
constexpr float kMarkInset = 5;

}  // namespace

ViewFlag* ViewFlag::create(float width, float height) {
    return engine::createInitialized<ViewFlag>(width, height);
}

bool ViewFlag::init(float width, float height) {
    if (!DialogList::init() ||
        !makeTable(engine::Size(width, height), engine::ScrollView::Direction::Horizontal, false, 145, 30)) {
        return false;
    }
    // Columns need no ids; the 15 zeros only set how many there are.
    load(std::vector<int>(kColumns, 0));
    addHolder();
    return true;
}

engine::TableViewCell* ViewFlag::cellAt(engine::TableView& table, std::size_t index) {
    const clan_screens::ListCell made = cellFor(table, FormId::AllianceUI, true);
    if (made.form) {
        // Column 3 gets emblems 6 and 7; the last column, 14, gets 28 and 29, the end of both
        // arrays.
        const int upper = static_cast<int>(index) * 2;
        addEmblem(*made.form, upper, kUpperY);
        addEmblem(*made.form, upper + 1, kLowerY);
    }
    return made.cell;
}

void ViewFlag::addEmblem(UIForm& form, int emblem, float y) {
    // Emblems count from 0 but their pictures from 1: emblem 0 shows ui_alliance_icon_1.
    UIButton* const button = at(form.addButton(frameOf(lumen::formatText("ui_alliance_icon_%d", emblem + 1)), this,
                                               &ViewFlag::selectFlag, 0),
                                kEmblemX, y);
    UIImage* const mark = at(form.addImage(frameOf("ui_alliance_img_select"), 1), kEmblemX - kMarkInset, y - kMarkInset);
    if (mark) {
        mark->setVisible(emblem == selected);
    }
    flagButtons[static_cast<std::size_t>(emblem)] = button;
    flagMarks[static_cast<std::size_t>(emblem)] = mark;
}

// Forgets the column's two emblems before its cell is used again, so that selectFlag doesn't act
// on widgets of a column no longer shown.
void ViewFlag::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    const std::size_t upper = cell.index() * 2;
    for (std::size_t emblem = upper; emblem < upper + 2 && emblem < flagButtons.size(); ++emblem) {
        flagButtons[emblem] = nullptr;
        flagMarks[emblem] = nullptr;
    }
}

void ViewFlag::cellTouched(engine::TableView&, engine::TableViewCell& cell) {
    engine::logInfo("cell touched at index: %zu", cell.index());
}

void ViewFlag::refresh() {
    load(std::vector<int>(kColumns, 0));
}

void ViewFlag::selectFlag(engine::Ref* sender) {
    for (std::size_t emblem = 0; emblem < flagMarks.size(); ++emblem) {
        UIImage* const mark = flagMarks[emblem].get();
        if (!mark) {
            // A column not built is passed over; addEmblem marks it rightly from `selected` when
            // it is built.
            continue;
        }
        const bool pressed = flagButtons[emblem].get() == sender;
        mark->setVisible(pressed);
        if (pressed) {
            selected = static_cast<int>(emblem);
        }
    }
    // Runs after the loop, so the window gets the new choice. A sender that matches no button
    // leaves `selected` as it was.
    if (AllianceUI* const window = AllianceUI::getOpen()) {
        window->clanflag = selected;
    }
}

void ViewFlag::showFX(engine::Vec2 target) {
    slideIn(-clan_screens::windowSize().width, target, true);
}

void ViewFlag::closeFX() {
    slideOut(clan_screens::windowSize().width, false);
}
