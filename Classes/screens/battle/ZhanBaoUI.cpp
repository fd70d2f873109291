/*
 * Shows the defence report panel with its texts and a trophy total, and moves it in and out of the
 * window. init() builds the layout, sets the final place, starts the slide and makes the form
 * modal. Closing runs through menuCloseCallback, which sends both this panel and the host's
 * separate list out, and ends in close(), where the host hides the report. The total is worked out
 * once, while the layout is built.
 */
#include "screens/battle/ZhanBaoUI.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Create.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/BattleLogRows.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/ViewZhanBao.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;

// Looks the text up by its key and returns the label, or null if none was made, so callers check
// it before changing colour or place.
UIImgBMFont* viewText(UIForm& form, int size, int width, int alignment, const char* key, float x, float y) {
    UIImgBMFont* const label = at(form.addImgBMFont("", size, width, alignment, 1), x, y);
    if (label) {
        label->setString(battle_screens::viewText(key));
    }
    return label;
}

}  // namespace

// Cups in the log count from the attacker's side, so they are subtracted: records of -12, -8 and 5
// give 12 + 8 - 5 = 15. The result can be negative, and an empty log gives 0.
int defenceScore() {
    std::int64_t total = 0;
    for (const fort::FightMsg& record : fort::LogicInfo::getSingleton().m_defenceLogs) {
        total -= record.score.cup;
    }
    // Summed in 64 bits and limited here, so a very large total stops at the int range instead of
    // wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

ZhanBaoUI* ZhanBaoUI::create() {
    return engine::createInitialized<ZhanBaoUI>();
}

bool ZhanBaoUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    addLayout();
    const engine::Vec2 target = base_screens::centredOrigin(kPanelWidth, kPanelHeight);
    // showFX starts from the current x, so the panel must have its final x first to come straight
    // down.
    setPosition(target);
    showFX(target);
    setMe_ModalForm();
    return true;
}

void ZhanBaoUI::addLayout() {
    at(addThreeImage2(frameOf("ui_main_back_big"), 837, engine::Rect(36, 0, 1, 640), 0), 0, 0);
    at(addButton(frameOf("ui_main_btn_ok"), this, &ZhanBaoUI::menuCloseCallback, 0), 430, 40);
    if (UIImgBMFont* const title = viewText(*this, 34, 600, kCentre, "zhanbao_title", 0, 580)) {
        const float width = static_cast<float>(title->getLabel() ? title->getLabel()->contentSize().width : 0);
        // Centres by the measured text width, not the 600 allowed for it: a title 237 wide starts
        // at (837 - 237) / 2 = 300. If there is no inner label the width counts as 0.
        title->setPosition((kPanelWidth - width) / 2, 580);
    }
    at(addThreeImage2(frameOf("ui_back_4"), 555, engine::Rect(15, 0, 1, 361), 0), 242, 145);
    if (UIImgBMFont* const heading = viewText(*this, 34, 300, kCentre, "zhanbao_enemy_raid", 360, 460)) {
        heading->setColor(engine::Color3B(128, 128, 128));
    }
    if (UIImgBMFont* const tips = viewText(*this, 20, 800, kLeft, "zhanbao_enemy_tips", 280, 430)) {
        tips->setColor(engine::Color3B(128, 128, 128));
    }
    viewText(*this, 24, 300, kLeft, "zhanbao_score", 350, 160);
    if (UIImage* const adviser = at(addImage(frameOf("ui_guide_npc"), 0), 240, 30)) {
        // A negative scale mirrors the figure horizontally.
        adviser->setScaleX(-1);
    }
    scoreLabel = at(addImgFont(lumen::kSceneNormalFont, 30, 300, kLeft, 1, UIImgFont::kNoCentring), 600, 160);
    if (scoreLabel) {
        scoreLabel->setString(lumen::formatText("%d", defenceScore()));
    }
}

void ZhanBaoUI::menuCloseCallback(engine::Ref*) {
    closeFX();
    // The list is not part of this form, so it needs its own slide to leave together with the
    // panel.
    if (GameWorld* const world = battle_screens::host(); world && world->viewZhanBao) {
        world->viewZhanBao->closeFX();
    }
}

void ZhanBaoUI::showFX(engine::Vec2 target) {
    dialog_slide::slideIn(*this, engine::Vec2(position().x, battle_screens::windowHeight()), target);
}

void ZhanBaoUI::closeFX() {
    // The hiding is handed to slideOut as its callback instead of being done here, because hiding
    // the report at once would cut the movement short.
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -battle_screens::windowHeight()), [this] { close(); });
}

void ZhanBaoUI::close() {
    if (GameWorld* const world = battle_screens::host()) {
        world->hideZhanBaoUI();
    }
}
