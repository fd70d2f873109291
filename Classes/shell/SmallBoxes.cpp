// The info box and the finish-now box: two small modal boxes beside the
// message box, centred at once.

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "shell/MsgUI_info.h"
#include "shell/MsgUI_money.h"
#include "ui/UIImage.h"
#include "ui/UILabel.h"

namespace {

constexpr const char* kFont = "Verdana-Bold";
constexpr int kLeft = 0;
constexpr int kBottom = 2;

engine::SpriteFrame* frame(const char* name) {
    return lumen::ImgMgr::getSingleton().getFrame(name);
}

// The panel centred in the window; the form stands at its lower left corner.
engine::Size addPanel(UIForm& form, const char* panelFrame) {
    // If the picture is missing the size is zero, and the form's corner then lands in the middle
    // of the window.
    UIImage* const panel = form.addImage(frame(panelFrame), 0);
    const engine::Size size = panel ? engine::Size(static_cast<float>(panel->getWidth()), static_cast<float>(panel->getHeight()))
                                    : engine::Size();
    const engine::Size window = engine::Director::instance().visibleSize();
    // A panel 400 wide in a window 960 wide stands at x = 280. The cast before the halving keeps
    // the position on whole pixels.
    form.setPosition(static_cast<float>(static_cast<int>(window.width - size.width) / 2),
                     static_cast<float>(static_cast<int>(window.height - size.height) / 2));
    return size;
}

// Templated so that the handler can be a member of either box. The button's upper right corner
// stays 10 from the panel's right edge and 7 from its top: a 40 by 40 button on a 400 by 250 panel
// stands at (350, 203).
template <class Box>
void addCloseButton(Box& box, engine::Size panel, void (Box::*handler)(engine::Ref*)) {
    if (UIButton* const closer = box.addButton(frame("msg_close"), &box, handler, 0)) {
        const engine::Size size = closer->contentSize();
        closer->setPosition(panel.width - 10 - size.width, panel.height - 7 - size.height);
    }
}

// The position counts from the form's lower left corner, which is also the panel's.
template <class Box>
void addButtonAt(Box& box, const char* name, void (Box::*handler)(engine::Ref*), float x, float y) {
    if (UIButton* const made = box.addButton(frame(name), &box, handler, 0)) {
        made->setPosition(x, y);
    }
}

}  // namespace

// ----- the info box -----------------------------------------------------------------------

MsgUI_info* MsgUI_info::create() {
    return engine::createInitialized<MsgUI_info>();
}

bool MsgUI_info::init() {
    if (!UIForm::init()) {
        return false;
    }
    const engine::Size panel = addPanel(*this, "msg_break_back");
    addCloseButton(*this, panel, &MsgUI_info::menuCloseCallback);
    // OK and the close button share one handler, as the notice asks for no decision.
    addButtonAt(*this, "msg_ok", &MsgUI_info::menuCloseCallback, 150, 40);
    textLabel = addLabel(kFont, 26, kLeft, 220, kBottom, 0);
    if (textLabel) {
        textLabel->setPosition(90, 115);
    }
    // Must come after the label is made, because refreshMsg writes into it.
    refreshMsg();
    setMe_ModalForm();
    return true;
}

void MsgUI_info::refreshMsg() {
    // The label starts without a text and keeps none for other types.
    if (textLabel && fort::LogicInfo::getSingleton().m_msgBoxType == MsgUI_break::kNoGoldInfo) {
        textLabel->setString("金币不足");
    }
}

void MsgUI_info::menuCloseCallback(engine::Ref*) {
    // Hiding goes through the world, which keeps the box's slot, not through the box itself.
    GameWorld::onCurrent(&GameWorld::hideMsgUI_info);
}

// ----- the finish-now box -----------------------------------------------------------------------

MsgUI_money* MsgUI_money::create() {
    return engine::createInitialized<MsgUI_money>();
}

bool MsgUI_money::init() {
    if (!UIForm::init()) {
        return false;
    }
    const engine::Size panel = addPanel(*this, "msg_money_back");
    addCloseButton(*this, panel, &MsgUI_money::menuCloseCallback);
    addButtonAt(*this, "msg_ok", &MsgUI_money::menuOKCallback, 70, 40);
    addButtonAt(*this, "msg_cancel", &MsgUI_money::menuCloseCallback, 230, 40);
    priceLabel = addLabel(kFont, 30, kLeft, 700, kBottom, 0);
    if (priceLabel) {
        // Worked out once, for the building selected at this moment; the label does not follow the
        // remaining time while the box is open.
        priceLabel->setString(lumen::formatText("%d", fort::LogicInfo::getSingleton().countCurBuildingGem()));
        priceLabel->setPosition(170, 107);
    }
    setMe_ModalForm();
    return true;
}

void MsgUI_money::menuOKCallback(engine::Ref*) {
    fort::Building* const building = fort::PlayerScene::getSingleton().curBuilding;
    // The building may have finished or been deselected while the box was open. It is finished for
    // gems only if it still has a record and time left; the box is hidden in any case.
    if (building && building->record && building->remainSecs > 0) {
        fort::LogicInfo::getSingleton().fastBuilding(building);
    }
    GameWorld::onCurrent(&GameWorld::hideMsgUI_money);
}

void MsgUI_money::menuCloseCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::hideMsgUI_money);
}

// Going back counts as cancelling: nothing is bought.
void MsgUI_money::menuBackCallback(engine::Ref* sender) {
    menuCloseCallback(sender);
}
