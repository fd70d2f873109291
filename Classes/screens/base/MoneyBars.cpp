/*
 * Lays out the money bars in a row and sets their fills from the player's amounts and limits.
 * addTo has to run before refresh has an effect, as it is what stores the two fills.
 */
#include "screens/base/MoneyBars.h"

#include "fort/state/UserInfo.h"
#include "screens/base/ScreenKit.h"
#include "ui/UIForm.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_screens::at;
using base_screens::frameOf;

constexpr float kBarStep = 260;

// One money's bar: its back, its fill (returned) and the shine over it.
UIThreeImage2* addBar(UIForm& form, const char* fill, float x, float y) {
    at(form.addThreeImage2(frameOf("ui_main_back_pro"), 238, engine::Rect(18, 0, 1, 35), 0), x, y);
    // The fill is inset by 2 points in its back, 230 wide against 238; this is the piece that
    // refresh resizes.
    UIThreeImage2* const bar = at(form.addThreeImage2(frameOf(fill), 230, engine::Rect(14, 0, 1, 31), 0), x + 2, y + 2);
    at(form.addThreeImage2(frameOf("ui_main_img_pro_light"), 215, engine::Rect(9, 0, 1, 16), 0), x + 10, y + 15);
    return bar;
}

}  // namespace

void MoneyBars::addTo(UIForm& form, float x, float y) {
    gold = addBar(form, "ui_main_img_pro_yellow", x, y);
    grain = addBar(form, "ui_main_img_pro_red", x + kBarStep, y);
    // With x at 35 the backs stand at 35, 295 and 555. The third gets no fill, so its pointer
    // isn't kept.
    at(form.addThreeImage2(frameOf("ui_main_back_pro"), 190, engine::Rect(18, 0, 1, 35), 0), x + 2 * kBarStep, y);
}

void MoneyBars::refresh(const fort::UserInfo& me) {
    if (gold) {
        gold->chgProgress(base_screens::barFraction(me.gold, me.maxGold));
    }
    if (grain) {
        grain->chgProgress(base_screens::barFraction(me.oil, me.maxOil));
    }
}
