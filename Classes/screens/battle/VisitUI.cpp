/*
 * Lays out the overlay for a visit to another base and leads the player home again. init()
 * stretches a mask over the window, then draws the visited player's level bar and name from
 * m_otherInfo and the own storage bars from m_myInfo, both held by LogicInfo. Positions are
 * computed from the window size at that moment, with heights measured down from the top edge. The
 * values are read once during init(), so later changes in LogicInfo do not reach the labels or
 * bars.
 */
#include "screens/battle/VisitUI.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/sprites/Sprite.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/ExperienceLevels.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/BattleScreens.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
const engine::Rect kBackCap(18, 0, 1, 35);
const engine::Rect kBarCap(14, 0, 1, 31);
const engine::Rect kGlossCap(9, 0, 1, 16);

// A bar that could not be created counts as 0 high, so the position sums below need no null check
// of their own.
float heightOf(const UIThreeImage2* bar) {
    return bar ? static_cast<float>(bar->getHeight()) : 0;
}

float widthOf(const UIThreeImage2* bar) {
    return bar ? static_cast<float>(bar->getWidth()) : 0;
}

void fill(UIThreeImage2* bar, int value, int max) {
    if (bar) {
        bar->chgProgress(base_screens::barFraction(value, max));
    }
}

// The bars' own clamp decides a level the table does not know (a need of 0):
// any experience then fills the bar.
float experienceShare(int exp, int need) {
    if (need <= 0) {
        return exp > 0 ? 1.0f : 0.0f;
    }
    // 150 of 600 gives 0.25. Experience above the need gives more than 1 and is left to the bar's
    // clamp.
    return static_cast<float>(exp) / static_cast<float>(need);
}

// Adds a label with an empty text first and sets the string once the label is known to exist.
void text(UIForm& form, int size, int width, int alignment, const std::string& shown, float x, float y) {
    if (UIImgBMFont* const label = at(form.addImgBMFont("", size, width, alignment, 1), x, y)) {
        label->setString(shown);
    }
}

}  // namespace

VisitUI* VisitUI::create() {
    return engine::createInitialized<VisitUI>();
}

bool VisitUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    const float W = battle_screens::windowWidth();
    const float H = battle_screens::windowHeight();
    if (engine::Sprite* const mask = lumen::ImgMgr::getSingleton().loadImg("screenmask")) {
        if (UIImage* const image = at(addImage(mask->spriteFrame(), 0), 0, 0)) {
            // Scales the mask to cover the window: an image 400 wide in a window 800 wide gets a
            // factor of 2. The lower limit of 1 prevents a division by zero for an image without
            // size.
            image->setScaleX(W / static_cast<float>(std::max(image->getWidth(), 1)));
            image->setScaleY(H / static_cast<float>(std::max(image->getHeight(), 1)));
        }
    }
    addVisitedPlayer();
    addOwnStorage();
    at(addButton(frameOf("ui_replay_return"), this, &VisitUI::menuBackCallback, 0), 20, 20);
    return true;
}

void VisitUI::addVisitedPlayer() {
    const float H = battle_screens::windowHeight();
    const fort::UserInfo& other = fort::LogicInfo::getSingleton().m_otherInfo;
    UIThreeImage2* const back = addThreeImage2(frameOf("ui_main_back_pro"), 238, kBackCap, 0);
    at(back, 10, H - heightOf(back) - 41);
    UIThreeImage2* const bar = addThreeImage2(frameOf("ui_main_img_pro_blue"), 230, kBarCap, 0);
    at(bar, 10, H - heightOf(bar) - 41);
    if (bar) {
        // The need comes from the visited player's own level, so share and level label describe
        // the same player.
        const int need = fort::ExperienceLevels::getSingleton().getCurExp(other.curlevel);
        bar->chgProgress(experienceShare(other.exp, need));
    }
    UIThreeImage2* const gloss = addThreeImage2(frameOf("ui_main_img_pro_light"), 215, kGlossCap, 0);
    at(gloss, 20, H - heightOf(gloss) - 43);
    UIImage* const star = addImage(frameOf("ui_main_img_exp"), 0);
    at(star, 5, H - (star ? static_cast<float>(star->getHeight()) : 0) - 25);
    // The name is text chosen by a player, so it is escaped; otherwise markup characters in it
    // could be read as formatting instead of being shown.
    text(*this, 24, 300, kLeft, lumen::MapFont2::escapeMarkup(other.uname), 73, H - 35);
    // The label is 100 wide and centred from x = -10, which puts the number's middle at x = 40,
    // over the star.
    text(*this, 24, 100, kCentre, lumen::formatText("%d", other.curlevel), -10, H - 72);
}

// Draws both storage rows with the same steps; what differs between them is kept in the Row table,
// so a change to the loop affects gold and grain alike.
void VisitUI::addOwnStorage() {
    const float W = battle_screens::windowWidth();
    const float H = battle_screens::windowHeight();
    const fort::UserInfo& me = fort::LogicInfo::getSingleton().m_myInfo;
    // Gold above grain.
    struct Row {
        const char* barFrame;
        const char* icon;
        int held;
        int capacity;
        // The three drops are distances from the window's top edge to the top of the piece, while
        // the three y values below are finished positions. With H = 640 the icons stand at 551 and
        // 491.
        float backDrop;
        float barDrop;
        float glossDrop;
        float iconY;
        float capacityY;
        float heldY;
    };
    const Row rows[] = {
        {"ui_main_img_pro_yellow", "ui_icon_money", me.gold, me.maxGold, 42, 44, 43, H - 89, H - 42, H - 72},
        {"ui_main_img_pro_red", "ui_icon_oil", me.oil, me.maxOil, 102, 102, 104, H - 149, H - 103, H - 133},
    };
    for (const Row& row : rows) {
        UIThreeImage2* const back = addThreeImage2(frameOf("ui_main_back_pro"), 238, kBackCap, 0);
        // Aligned by its right edge, 10 from the window's side, so its real width is needed; the
        // bar and gloss use fixed offsets instead. A back 238 wide starts at W - 248, which is 3
        // left of the bar.
        at(back, W - widthOf(back) - 10, H - heightOf(back) - row.backDrop);
        UIThreeImage2* const bar = addThreeImage2(frameOf(row.barFrame), 230, kBarCap, 0);
        at(bar, W - 245, H - heightOf(bar) - row.barDrop);
        // The bar shows held against capacity, and the two labels below print the same two
        // numbers.
        fill(bar, row.held, row.capacity);
        UIThreeImage2* const gloss = addThreeImage2(frameOf("ui_main_img_pro_light"), 215, kGlossCap, 0);
        at(gloss, W - 242, H - heightOf(gloss) - row.glossDrop);
        at(addImage(frameOf(row.icon), 0), W - 69, row.iconY);
        text(*this, 24, 300, kLeft, lumen::formatText("最大值:%d", row.capacity), W - 264, row.capacityY);
        text(*this, 24, 300, kLeft, lumen::formatText("%d", row.held), W - 224, row.heldY);
    }
}

// Hides this overlay first, puts up the splash and then asks LogicInfo to go home. No member is
// used after hideVisitUI, so the remaining steps do not depend on this form still existing.
// Without a host the request to go home is still made.
void VisitUI::menuBackCallback(engine::Ref*) {
    if (GameWorld* const world = battle_screens::host()) {
        world->hideVisitUI();
        world->showChgScene(1);
    }
    fort::LogicInfo::getSingleton().goHome(false, false);
}
