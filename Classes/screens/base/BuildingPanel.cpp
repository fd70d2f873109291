/*
 * Lays out a stat panel once and then fills it row by row. The widgets are created in the caller's
 * form and only their pointers are kept, so filling means showing, moving and resizing what
 * already exists. The order is build, addRowTexts, clearRows, then showRow for each row. addArt
 * stands apart: it needs just a form and a table row, and it adds new pictures on each call.
 */
#include "screens/base/BuildingPanel.h"

#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "screens/base/ScreenKit.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_screens::at;
using base_screens::frameOf;
using building_stats::Icon;

constexpr float kRowStep = 65;  // rows 1 to 3 stand 65 apart, from the top
constexpr float kArtWidth = 300;

// Row 0 sits at the given top and later rows go down: from 487 the rows land at 487, 422 and 357.
float rowY(float top, int index) {
    return top - kRowStep * static_cast<float>(index);
}

// The enum's order is the index order of the icons array, so a further Icon needs a larger array.
std::size_t slot(Icon icon) {
    return static_cast<std::size_t>(icon);
}

}  // namespace

void BuildingPanel::build(UIForm& form, UIButton::Callback close, bool withNextBars) {
    UIThreeImage2* const panel =
        at(form.addThreeImage2(frameOf("ui_main_back_big"), kPanelWidth, engine::Rect(34, 0, 1, 640), 0), 0, 0);
    // The real height places the title plate below and lets the dialog centre itself; 640 serves
    // when the panel could not be made.
    panelHeight = panel ? static_cast<float>(panel->getHeight()) : 640;
    at(form.addThreeImage2(frameOf("ui_main_back_big2"), 930, engine::Rect(2, 0, 1, 107), 0), 16, 18);
    at(form.addThreeImage2(frameOf("ui_info_back1"), 895, engine::Rect(13, 0, 1, 191), 0), 33, 140);
    // The plate hangs from the panel's top edge: with a panel 640 high and a plate 60 high, y is
    // 570.
    if (UIImage* const plate = form.addImage(frameOf("ui_main_back_title"), 0)) {
        plate->setPosition(-7, panelHeight - static_cast<float>(plate->getHeight()) - 10);
    }
    at(form.addButton(frameOf("ui_btn_close"), std::move(close), 0), 845, 540);
    title = at(form.addImgBMFont("", 30, 600, lumen::MapFont2::kAlignCenter, 1), 180, 580);

    // These places are provisional. showRow moves an icon to the place its row names, which is why
    // attack and experience can start on the same spot.
    icons[slot(Icon::Heart)] = at(form.addImage(frameOf("info_heart"), 0), 370, 480);
    if ((icons[slot(Icon::Gold)] = at(form.addImage(frameOf("ui_icon_money"), 0), 365, 425))) {
        icons[slot(Icon::Gold)]->setScale(0.9f);
    }
    icons[slot(Icon::Grain)] = at(form.addImage(frameOf("info_oil"), 0), 370, 360);
    icons[slot(Icon::Attack)] = at(form.addImage(frameOf("info_att"), 0), 370, 285);
    icons[slot(Icon::Experience)] = at(form.addImage(frameOf("info_exp"), 0), 370, 285);

    // Backs, next bars, bars and strips each get a loop of their own, so a whole layer is added
    // before the next one begins.
    for (int i = 0; i < kRows; ++i) {
        backs[i] = at(form.addThreeImage2(frameOf("ui_info_proback"), 440, engine::Rect(18, 0, 1, 41), 0), 430,
                      rowY(487, i));
    }
    // The next level's bars lie under the current level's.
    for (int i = 0; withNextBars && i < kRows; ++i) {
        nextBars[i] = at(form.addThreeImage2(frameOf("ui_info_pro2"), 430, engine::Rect(15, 0, 1, 31), 0), 435,
                         rowY(493, i));
        if (nextBars[i]) {
            nextBars[i]->chgProgress(0.3f);
        }
    }
    for (int i = 0; i < kRows; ++i) {
        bars[i] = at(form.addThreeImage2(frameOf("ui_info_pro1"), 430, engine::Rect(15, 0, 1, 31), 0), 435,
                     rowY(493, i));
        if (bars[i]) {
            // This fraction lasts only until showRow sets the row's own.
            bars[i]->chgProgress(0.3f);
        }
    }
    for (int i = 0; i < kRows; ++i) {
        strips[i] = at(form.addThreeImage2(frameOf("ui_info_pro_l"), 410, engine::Rect(6, 0, 1, 14), 0), 445,
                       rowY(507, i));
        if (strips[i]) {
            // The strip stays full; afterwards only its visibility changes.
            strips[i]->chgProgress(1.0f);
        }
    }
}

void BuildingPanel::addRowTexts(UIForm& form) {
    for (int i = 0; i < kRows; ++i) {
        // Until this has run the texts are null, and showRow fills the rows without them.
        texts[i] = at(form.addImgBMFont("", 22, 700, lumen::MapFont2::kAlignLeft, 1), 440, rowY(498, i));
    }
}

// Needed before a refill: showRow only turns widgets on, so a shorter list of rows would leave
// older ones visible.
void BuildingPanel::clearRows() {
    for (std::size_t i = 0; i < icons.size(); ++i) {
        base_screens::setShown(icons[i], i == slot(Icon::Heart));
    }
    for (int i = 0; i < kRows; ++i) {
        base_screens::setShown(backs[i], false);
        base_screens::setShown(nextBars[i], false);
        base_screens::setShown(bars[i], false);
        base_screens::setShown(strips[i], false);
        if (texts[i]) {
            texts[i]->setString("");
        }
    }
}

void BuildingPanel::showRow(int index, const building_stats::Row& row) {
    if (index < 0 || index >= kRows) {
        return;
    }
    base_screens::setShown(backs[index], true);
    base_screens::setShown(strips[index], true);
    if (UIThreeImage2* const bar = bars[index]) {
        bar->setVisible(true);
        bar->chgProgress(row.fraction);
    }
    // Without a next level the bar stays hidden, as clearRows left it.
    if (UIThreeImage2* const bar = nextBars[index]; bar && row.hasNext) {
        bar->setVisible(true);
        bar->chgProgress(row.nextFraction);
    }
    // There is one picture per icon, not per row, so two rows with the same icon would leave it at
    // the later row's place.
    if (UIImage* const icon = icons[slot(row.icon)]) {
        icon->setVisible(true);
        icon->setPosition(row.iconAt);
    }
    // An empty text keeps the label as it was, which is blank after clearRows.
    if (texts[index] && !row.text.empty()) {
        texts[index]->setString(row.text);
    }
}

void BuildingPanel::addArt(UIForm& form, const fort::BuildingInfo& row) {
    const int kind = row.kind();
    if (kind == fort::building_id::kWall) {
        return;  // walls have no picture
    }
    // The main picture comes first and an overlay second, so art ends up pointing at the overlay
    // if that one was made.
    std::vector<std::string> names = {row.resName + "_2"};
    if (kind == fort::building_id::kCannon) {
        names.push_back(row.resName + "_2_13");
    } else if (kind == fort::building_id::kHeroHunter) {
        names.push_back(row.resName + "_2_4");
    }
    for (const std::string& name : names) {
        if (UIImage* const picture = at(form.addImage(frameOf(name), 0), 0, 280)) {
            // Each picture is scaled by its own width: 150 wide gets 2.0, 600 wide gets 0.5. The
            // test keeps a zero width out of the division.
            if (picture->getWidth() > 0) {
                picture->setScale(kArtWidth / static_cast<float>(picture->getWidth()));
            }
            art = picture;
        }
    }
}
