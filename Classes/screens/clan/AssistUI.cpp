/*
 * Builds the panel once in init: backing, close button, title, one addSlot per soldier kind, then
 * the slide to the centre. Closing takes two steps: the close button starts closeFX, and the
 * callback handed to that slide runs close, which has GameWorld hide the panel. The counts are
 * fixed texts, so nothing is refreshed after init.
 */
#include "screens/clan/AssistUI.h"

#include "engine/base/Create.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/ClanScreens.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using clan_screens::at;
using clan_screens::frameOf;

constexpr float kSlotStep = 111;
constexpr float kRowStep = 145;

}  // namespace

AssistUI* AssistUI::create() {
    return engine::createInitialized<AssistUI>();
}

bool AssistUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    UIThreeImage2* const back = clan_screens::stretched(*this, nullptr, "ui_assist_back", 658, 0, 0);
    // Without the backing picture the layout falls back to 658 by 420, so the close button and the
    // centring still get usable numbers.
    const float width = back ? static_cast<float>(back->getWidth()) : 658;
    const float height = back ? static_cast<float>(back->getHeight()) : 420;
    closeButton = at(addButton(frameOf("ui_btn_close"), this, &AssistUI::menuCloseCallback, 0), width - 66, height - 66);
    clan_screens::atlasText(*this, nullptr, "士兵支援", 30, 300, clan_screens::kLeft, 40, height - 55);
    for (int slot = 0; slot < kSlots; ++slot) {
        addSlot(slot);
    }
    const engine::Vec2 target = clan_screens::centredOrigin(width, height);
    setPosition(target);
    showFX(target);
    setMe_ModalForm();
    return true;
}

// Slots fill rows of five from the left, each new row 145 lower. Slot 6 gives column 1 and row 1,
// so x = 111, y = -145 and its picture player2_7 stands at (170, 85).
void AssistUI::addSlot(int slot) {
    const float x = kSlotStep * static_cast<float>(slot % kSlotsPerRow);
    const float y = -kRowStep * static_cast<float>(slot / kSlotsPerRow);
    countBacks.push_back(at(addImage(frameOf("ui_assist_numback"), 0), 60 + x, 190 + y));
    // Pictures of the soldier kinds; pressing one does nothing.
    soldierButtons.push_back(
        at(addButton(frameOf(lumen::formatText("player2_%d", slot + 1)), UIButton::Callback(), 0), 59 + x, 230 + y));
    countTexts.push_back(clan_screens::atlasText(*this, nullptr, "剩余10个", 14, 150, clan_screens::kCentre, 32 + x,
                                                 208 + y));
    UIImgBMFont* const number =
        clan_screens::atlasText(*this, nullptr, "10", 18, 100, clan_screens::kRight, 45 + x, 300 + y);
    if (number) {
        number->setColor(engine::Color3B(0, 255, 0));
    }
    // Pushed even when null, so that slot n keeps its texts at 2n and 2n + 1.
    countTexts.push_back(number);
}

void AssistUI::showFX(engine::Vec2 target) {
    dialog_slide::slideIn(*this, engine::Vec2(-clan_screens::windowSize().width, target.y), target);
}

void AssistUI::closeFX() {
    dialog_slide::slideOut(*this, engine::Vec2(-clan_screens::windowSize().width, position().y),
                           [panel = engine::WeakPtr<AssistUI>(this)] {
                               // The panel may be gone before the slide calls back.
                               if (AssistUI* const live = panel.get()) {
                                   live->close();
                               }
                           });
}

void AssistUI::close() {
    if (GameWorld* const world = clan_screens::host()) {
        world->hideAssistUI();
    }
}

void AssistUI::menuCloseCallback(engine::Ref*) {
    closeFX();
}
