/*
 * Collects the table rows of one soldier kind and lays them out in a form that the caller owns.
 * build draws the frame first, then looks up the levels through levelsOf, and only with a current
 * row goes on to addBars and addFacts. The levels found stay in the panel and addBars reads them
 * from there, so it must not run before the lookup. The same code serves both dialogs: withNext
 * decides whether the next level's bars and gains appear.
 */
#include "screens/base/SoldierPanel.h"

#include "engine/base/Log.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"
#include "screens/base/ScreenKit.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace soldier_stats {

namespace {

using base_screens::viewText;

// A code without a case gives an empty text, so its fact keeps the label and shows no value.
std::string favouriteTarget(int building) {
    switch (building) {
        case 0: return viewText("playeruplevel_any");
        case 1: return viewText("playeruplevel_defenses");
        case 2: return viewText("playeruplevel_resources");
        case 5: return viewText("playeruplevel_walls");
        default: return "";
    }
}

}  // namespace

// A kind's levels must have consecutive ids with a gap after the last one. The loop walks up from
// selectedId and keeps the last row found, so the first missing id ends it. With rows 301 to 305
// and none at 306, top is 305. When selectedId itself has no row, top stays null.
Levels levelsOf(int selectedId) {
    const fort::PersonMgr& units = fort::PersonMgr::getSingleton();
    Levels levels;
    levels.current = units.getSoldierInfo(fort::LogicInfo::getSingleton().getMySoldierLevel(selectedId));
    levels.next = units.getSoldierInfo(selectedId + 1);
    for (int id = selectedId; const fort::SoldierInfo* const found = units.getSoldierInfo(id); ++id) {
        levels.top = found;
    }
    return levels;
}

std::vector<std::pair<std::string, std::string>> facts(const fort::SoldierInfo& unit) {
    return {
        {viewText("hero_favorite_target"), favouriteTarget(unit.PreferedTargetBuilding)},
        {viewText("playeruplevel_damage_type"), viewText(unit.DamageRadius != 0 ? "hero_area" : "hero_single")},
        {viewText("hero_targets"), viewText(unit.AirTargets == 1 && unit.GroundTargets == 1 ? "hero_all" : "hero_ground")},
        {viewText("playeruplevel_housing_space"), lumen::formatText("%d", unit.HousingSpace)},
        {viewText("playeruplevel_training_time"), lumen::formatText("%d秒", unit.TrainingTime)},
        {viewText("hero_movement_speed"), lumen::formatText("%d", unit.Speed)},
    };
}

}  // namespace soldier_stats

namespace {

using base_screens::at;
using base_screens::barFraction;
using base_screens::frameOf;

constexpr float kRowStep = 45;
using Column = int fort::SoldierInfo::*;
// One statistic bar. The column is a pointer to member, so one loop can read the same figure from
// the current, next and top rows.
struct Stat {
    Column column;
    const char* bar;
    const char* upgradeKey;
    const char* infoKey;
};
// The order is that of bars, nextBars and texts, which are indexed alongside this table. It needs
// at least as many entries as those arrays have.
const Stat kStats[] = {
    {&fort::SoldierInfo::Hitpoints, "ui_soldier_pro1", "playeruplevel_hitpoint", "playerupinfo_hitpoint"},
    {&fort::SoldierInfo::Damage, "ui_soldier_pro2", "playeruplevel_damage", "playerupinfo_damage"},
    {&fort::SoldierInfo::TrainingCost, "ui_soldier_pro3", "playeruplevel_trainingcost", "playerupinfo_trainingcost"},
};

// Rows run downwards: from a top of 490 they stand at 490, 445 and 400.
float rowY(float top, std::size_t row) {
    return top - kRowStep * static_cast<float>(row);
}

}  // namespace

// Both the close and the back button get the same callback. They are added before the table
// lookup, so the dialog can be closed even when the unit has no row.
void SoldierPanel::build(UIForm& form, int selectedId, bool withNext, const UIButton::Callback& close) {
    UIThreeImage2* const panel =
        at(form.addThreeImage2(frameOf("ui_main_back_big"), kPanelWidth, engine::Rect(34, 0, 1, 640), 0), 0, 0);
    // 640 stands in when the panel could not be made, so the title band and the caller's centring
    // still have a height.
    panelHeight = panel ? static_cast<float>(panel->getHeight()) : 640;
    at(form.addThreeImage2(frameOf("ui_main_back_big2"), 930, engine::Rect(2, 0, 1, 107), 0), 16, 18);
    if (UIImage* const band = form.addImage(frameOf("ui_main_back_title"), 0)) {
        band->setPosition(-7, panelHeight - static_cast<float>(band->getHeight()) - 10);
    }
    at(form.addButton(frameOf("ui_btn_close"), close, 0), 845, 540);
    at(form.addButton(frameOf("ui_main_btn_back"), close, 0), -7, 575);
    // The integer division drops the level part of the id: 305 and 301 both show soldier_3.
    at(form.addImage(frameOf(lumen::formatText("soldier_%d", selectedId / 100)), 0), 30, 70);
    levels = soldier_stats::levelsOf(selectedId);
    UIImgBMFont* const name = at(form.addImgBMFont("", 30, 400, lumen::MapFont2::kAlignCenter, 1), 270, 580);
    // addBars and addFacts dereference the current row, so nothing past this point may run without
    // it.
    if (!levels.current) {
        engine::logWarning("soldier dialog: the unit table has no row for %d; nothing to show", selectedId);
        return;
    }
    if (name) {
        name->setString(levels.current->Name);
    }
    // A kind at its top level has no next row. The upgrade dialog then falls back to the plain
    // bars and texts, which keeps addBars from dereferencing null.
    addBars(form, withNext && levels.next);
    addFacts(form, *levels.current);
}

// Needs levels.current, and levels.next as well when withNext is set. Without a top row the
// current level serves as its own scale.
void SoldierPanel::addBars(UIForm& form, bool withNext) {
    const fort::SoldierInfo& cur = *levels.current;
    const fort::SoldierInfo& top = levels.top ? *levels.top : cur;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        at(form.addThreeImage2(frameOf("ui_soldier_proback"), 464, engine::Rect(16, 0, 1, 36), 0), 440,
           rowY(490, i));
    }
    const engine::Rect barCap(12, 0, 1, 26);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Stat& stat = kStats[i];
        // The next level's bar goes in before the current one, which then covers it except for the
        // gain. Both are measured against the top level, so their lengths can be compared.
        if (withNext) {
            nextBars[i] = at(form.addThreeImage2(frameOf("ui_soldier_pro0"), 454, barCap, 0), 444, rowY(496, i));
            if (nextBars[i]) {
                nextBars[i]->chgProgress(barFraction(levels.next->*stat.column, top.*stat.column));
            }
        }
        bars[i] = at(form.addThreeImage2(frameOf(stat.bar), 454, barCap, 0), 444, rowY(496, i));
        if (bars[i]) {
            bars[i]->chgProgress(barFraction(cur.*stat.column, top.*stat.column));
        }
    }
    // A separate pass after the bars, so that the strips are added over them. They are always full
    // length, whatever the value.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (UIThreeImage2* const strip =
                at(form.addThreeImage2(frameOf("ui_soldier_pro_l"), 444, engine::Rect(5, 0, 1, 12), 0), 450,
                   rowY(508, i))) {
            strip->chgProgress(1.0f);
        }
    }
    const lumen::ViewStringMgr& strings = lumen::ViewStringMgr::getSingleton();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Stat& stat = kStats[i];
        texts[i] = at(form.addImgBMFont("", 22, 600, lumen::MapFont2::kAlignLeft, 1), 460, rowY(497, i));
        if (!texts[i]) {
            continue;
        }
        const int value = cur.*stat.column;
        // The upgrade text takes the value and the gain, not the next value: 100 now and 120 next
        // passes 100 and 20.
        texts[i]->setString(withNext ? strings.format(stat.upgradeKey, value, levels.next->*stat.column - value)
                                     : strings.format(stat.infoKey, value));
    }
}

void SoldierPanel::addFacts(UIForm& form, const fort::SoldierInfo& unit) {
    const auto pairs = soldier_stats::facts(unit);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Six facts stand 42 apart, from 360 for the first down to 150 for the last.
        const float y = 360.0f - 42.0f * static_cast<float>(i);
        if (UIImgBMFont* const label = at(form.addImgBMFont("", 22, 300, lumen::MapFont2::kAlignRight, 1), 390, y)) {
            label->setString(pairs[i].first);
        }
        if (UIImgBMFont* const value = at(form.addImgBMFont("", 26, 300, lumen::MapFont2::kAlignLeft, 1), 710, y)) {
            value->setString(pairs[i].second);
        }
    }
}
