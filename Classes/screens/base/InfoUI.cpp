/*
 * Shows the building selected in the player scene in a modal form that slides in from below. init
 * builds the shared panel and then fills it once from the selection: title, art, stat rows, the
 * army for a troop housing, and last the description texts. The stat rows come from building_stats
 * and are drawn by BuildingPanel, while the army and the description are added straight to the
 * form. Closing runs the other way: the button starts the slide out, and its end asks the game
 * world to hide the form.
 */
#include "screens/base/InfoUI.h"

#include <optional>

#include "engine/base/Create.h"
#include "fort/building/Building.h"
#include "fort/card/CardMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/UnitIds.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"
#include "screens/base/BuildingDescription.h"
#include "screens/base/BuildingStats.h"
#include "screens/base/ScreenKit.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"

namespace {

using base_screens::at;
using base_screens::frameOf;

constexpr float kArmyY = 160;
constexpr float kPortraitScale = 0.8f;

// The portrait of an army entry: a soldier's or a hero's, by its kind.
std::string portraitOf(int unitId) {
    return lumen::formatText(fort::unit_id::isHero(unitId) ? "hero2_%d" : "player2_%d",
                             fort::unit_id::pictureNumber(unitId));
}

}  // namespace

InfoUI* InfoUI::create() {
    return engine::createInitialized<InfoUI>();
}

bool InfoUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    // Comes first because showFX needs the measured panel height and refreshInfo needs the
    // widgets. The information dialog has no next-level bars.
    panel.build(*this, UIButton::bind(this, &InfoUI::menuCloseCallback), false);
    panel.addRowTexts(*this);
    emptyText = at(addImgFont(lumen::kSceneNormalFont, 25, 700, lumen::MapFont2::kAlignLeft, 1, 100), 100, 220);
    showFX(base_screens::centredOrigin(BuildingPanel::kPanelWidth, panel.panelHeight));
    setMe_ModalForm();
    refreshInfo();
    return true;
}

void InfoUI::refreshInfo() {
    // With nothing selected the texts stay unfilled, yet init still succeeds and the form opens.
    const fort::Building* const building = fort::PlayerScene::getSingleton().curBuilding;
    if (!building) {
        return;
    }
    const fort::BuildingInfo& cur = building->getBuildingInfo();
    if (panel.title) {
        panel.title->setString(lumen::ViewStringMgr::getSingleton().format("info_title", cur.name, cur.level()));
    }
    // Each call adds pictures, as the army and description steps below do too, so this method is
    // meant to fill a fresh form.
    panel.addArt(*this, cur);
    // Must precede the showRow calls, as it hides the rows again.
    panel.clearRows();
    const fort::BuildingInfo* const top = building_stats::topLevelOf(cur.id);
    // If the table has no level 1 for the kind, the building is measured against itself and its
    // production or damage bar is full.
    const std::vector<building_stats::Row> rows =
        building_stats::infoRows(cur, top ? *top : cur, building->getHP(), building->record);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        panel.showRow(static_cast<int>(i), rows[i]);
    }
    if (cur.kind() == fort::building_id::kTroopHousing) {
        showArmy();
    }
    showDescription(cur.id);
}

void InfoUI::showArmy() {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    // Each mode has its own list and its own refurbish call. The call comes before the list is
    // read, so the loop sees the entries as that call leaves them.
    const bool ownBase = state.isNormalMode();
    if (ownBase) {
        state.refurbishFightSoldierInfo();
    } else {
        state.refurbishOtherFightSoldierInfo();
    }
    const std::vector<fort::FightSoldierInfo>& army = ownBase ? state.m_fightSoldiers : state.m_otherFightSoldiers;
    for (std::size_t k = 0; k < army.size(); ++k) {
        showArmyEntry(static_cast<int>(k), army[k].id, army[k].count, ownBase);
    }
}

void InfoUI::showArmyEntry(int index, int unitId, int count, bool ownBase) {
    const bool hero = fort::LogicInfo::isHero(unitId);
    // Entries stand in one line without wrapping: x is 80, 160, 240 in the own base and 80, 178,
    // 276 elsewhere.
    const float x = ownBase ? 80.0f * static_cast<float>(index + 1) : 80.0f + 98.0f * static_cast<float>(index);
    if (ownBase) {
        if (hero) {
            // The badge number is one less than the card id's last digit: an id ending in 3 gives
            // heroicon_2. The badge is added before the portrait and at the same place.
            const int cardId = fort::CardMgr::getSingleton().getCardIdBySoldier(unitId);
            if (UIImage* const badge = at(addImage(frameOf(lumen::formatText("heroicon_%d", cardId % 10 - 1)), 0), x,
                                          kArmyY)) {
                badge->setScale(kPortraitScale);
            }
        }
        if (UIImage* const portrait = at(addImage(frameOf(portraitOf(unitId)), 0), x, kArmyY)) {
            portrait->setScale(kPortraitScale);
        }
    } else {
        // The callback is empty, so a tap on this portrait starts nothing.
        at(addButton(frameOf(portraitOf(unitId)), UIButton::Callback(), 0), x, kArmyY);
    }
    if (UIImgFont* const number = at(addImgFont(lumen::kSceneNormalFont, 18, 100, lumen::MapFont2::kAlignLeft, 1,
                                                UIImgFont::kNoCentring),
                                     x + 8, kArmyY + 1)) {
        number->setString(lumen::formatText("X%d", count));
    }
    if (ownBase && hero) {
        return;  // heroes carry no level stars in the own base
    }
    // The last digit of the level gives the stars: 23 shows three. A digit of 0 counts as one
    // star, so 20 shows one and the row is never empty.
    const int digit = fort::LogicInfo::getSingleton().getMySoldierLevel(unitId) % 10;
    const int stars = digit == 0 ? 1 : digit;
    for (int j = 0; j < stars; ++j) {
        at(addImage(frameOf("ui_main_img_star_small"), 0), x + (ownBase ? 6.0f : 4.0f) + 10.0f * static_cast<float>(j),
           kArmyY + 30);
    }
}

void InfoUI::showDescription(int buildingId) {
    // Any level's id will do, as the lookup goes by kind. Without an entry the dialog simply has
    // no text section.
    const std::optional<BuildingDescription> description = BuildingDescription::of(buildingId);
    if (!description) {
        return;
    }
    for (std::size_t n = 0; n < description->facts.size(); ++n) {
        // Facts run downwards 24 apart, at 220, 196, 172 and so on, with the label on the left and
        // its value right-aligned in a second column.
        const float y = 220.0f - 24.0f * static_cast<float>(n);
        if (UIImgBMFont* const label = at(addImgBMFont("", 20, 300, lumen::MapFont2::kAlignLeft, 1), 100, y)) {
            label->setString(description->facts[n].first);
        }
        if (UIImgBMFont* const value = at(addImgBMFont("", 20, 300, lumen::MapFont2::kAlignRight, 1), 500, y)) {
            value->setString(description->facts[n].second);
        }
    }
    // The description moves up by 15 when there are facts below it.
    const float y = description->facts.empty() ? 260.0f : 275.0f;
    if (UIImgBMFont* const text = at(addImgBMFont("", 20, 700, lumen::MapFont2::kAlignLeft, 1), 100, y)) {
        text->setString(lumen::formatText("描述:  %s", description->desc));
    }
}

void InfoUI::menuCloseCallback(engine::Ref*) {
    closeFX();
}

void InfoUI::showFX(engine::Vec2 target) {
    // Starts one window height below the origin at the target's x, so the movement is purely
    // vertical.
    dialog_slide::slideIn(*this, engine::Vec2(target.x, -base_screens::windowSize().height), target);
}

void InfoUI::closeFX() {
    // The form has to stay alive until the slide ends, because the callback holds a plain pointer
    // to it.
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -base_screens::windowSize().height), [this] { close(); });
}

void InfoUI::close() {
    // The form does not remove itself; the world that shows it does, and without a world nothing
    // happens.
    if (GameWorld* const world = base_screens::host()) {
        world->hideInfoUI();
    }
}
