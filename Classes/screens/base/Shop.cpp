/*
 * Forms the frame of a shop category: panel, title, close and back buttons, and the player's money
 * along the top. The form listens for notifications from init until its destructor, and a money
 * change rewrites the texts and bars. The goods are in a separate view held by the host, so
 * closing has to slide both away. The back button instead swaps this form for the category chooser
 * at once.
 */
#include "screens/base/Shop.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/base/ScreenKit.h"
#include "screens/base/ViewShop.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_screens::at;
using base_screens::frameOf;

constexpr float kPanelHeight = 640;
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;

// The four amounts share one height, 496, and differ in place, width and alignment; first is what
// they show until refreshMoney writes the real values.
UIImgFont* moneyText(UIForm& form, int width, int alignment, const char* first, float x) {
    UIImgFont* const text = at(form.addImgFont(lumen::kSceneNormalFont, 24, width, alignment, 1, UIImgFont::kNoCentring),
                               x, 496);
    if (text) {
        text->setString(first);
    }
    return text;
}

}  // namespace

Shop* Shop::create() {
    return engine::createInitialized<Shop>();
}

Shop::~Shop() {
    // Has to happen before the object is gone, or a later notification would reach a dead form. It
    // also runs when init failed before registering.
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool Shop::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    panel = at(addThreeImage2(frameOf("ui_main_back_big"), kPanelWidth, engine::Rect(34, 0, 1, 640), 0), 0, 0);
    // The title and its back hang from the panel's top edge, so a missing panel picture is
    // replaced by the design height.
    const float panelHeight = panel ? static_cast<float>(panel->getHeight()) : kPanelHeight;
    if (UIImage* const back = addImage(frameOf("ui_main_back_title"), 0)) {
        back->setPosition(-7, panelHeight - static_cast<float>(back->getHeight()) - 10);
    }
    // The category is read once, here: tab 2 loads "ui_shop_title_2". A later change of the tab
    // needs a new form to show.
    const int category = fort::LogicInfo::getSingleton().m_shopTab;
    if (UIImage* const title = addImage(frameOf(lumen::formatText("ui_shop_title_%d", category)), 0)) {
        title->setPosition(static_cast<float>((kPanelWidth - title->getWidth()) / 2),
                           panelHeight - static_cast<float>(title->getHeight()) - 20);
    }
    closeButton = at(addButton(frameOf("ui_btn_close"), this, &Shop::menuCloseCallback, 0), 845, 540);
    at(addButton(frameOf("ui_shop_back"), this, &Shop::menuBackCallback, 0), -7, 575);
    at(addThreeImage2(frameOf("ui_shop_bottom"), 974, engine::Rect(24, 0, 1, 66), 0), -7, 10);
    addMoneyBar();
    const engine::Vec2 origin = base_screens::centredOrigin(kPanelWidth, panelHeight);
    setPosition(origin);
    // Replaces the starting texts right away; after this the amounts change only on a
    // notification.
    refreshMoney();
    setMe_ModalForm();
    return true;
}

void Shop::addMoneyBar() {
    bars.addTo(*this, 35, 490);
    // The shared bars cover gold, grain and the gems' back; the workers' back is the shop's own
    // addition. The icons are added afterwards so that they lie over the ends of the bars.
    at(addThreeImage2(frameOf("ui_main_back_pro"), 160, engine::Rect(18, 0, 1, 35), 0), 770, 490);
    at(addImage(frameOf("ui_icon_money"), 0), 210, 479);
    at(addImage(frameOf("ui_icon_oil"), 0), 475, 480);
    at(addImage(frameOf("ui_icon_gem"), 0), 695, 480);
    at(addImage(frameOf("ui_main_icon_worker"), 0), 860, 480);
    goldText = moneyText(*this, 200, kAlignLeft, "0", 60);
    grainText = moneyText(*this, 200, kAlignLeft, "0", 320);
    gemText = moneyText(*this, 150, kAlignRight, "0", 535);
    workerText = moneyText(*this, 150, kAlignLeft, "2/2", 805);
}

// Notifications other than a money change are ignored, and the answer is true for them as well.
bool Shop::onNotify(int id) {
    if (id == fort::NotifyId::MoneyChanged) {
        refreshMoney();
    }
    return true;
}

void Shop::refreshMoney() {
    const fort::UserInfo& me = fort::LogicInfo::getSingleton().m_myInfo;
    if (goldText) {
        goldText->setString(lumen::formatText("%d", me.gold));
    }
    if (grainText) {
        grainText->setString(lumen::formatText("%d", me.oil));
    }
    if (gemText) {
        gemText->setString(lumen::formatText("%d", me.gem));
    }
    if (workerText) {
        // Shows free workers against all of them: 5 workers with 2 busy read "3/5".
        workerText->setString(lumen::formatText("%d/%d", me.workers - me.busyWorkers, me.workers));
    }
    // The fills come from the same player data as the texts, so both change together.
    bars.refresh(me);
}

// Both forms start their slide here, and the guide is advanced without waiting for it to end. That
// last call runs even when there is no host.
void Shop::menuCloseCallback(engine::Ref*) {
    closeFX();
    if (GameWorld* const world = base_screens::host(); world && world->viewShop) {
        world->viewShop->closeFX();
    }
    fort::GuideMgr::getSingleton().advance(
        {{fort::guide_steps::resources::kGoldClose, fort::guide_steps::closing::kTownHallText}});
}

void Shop::menuBackCallback(engine::Ref*) {
    const engine::RefPtr<Shop> keep(this);  // the host removes this form
    // The chooser first, so the sheet the two share stays loaded.
    if (GameWorld* const world = base_screens::host()) {
        world->showTypeShop();
        world->hideShop();
    }
}

void Shop::showFX(engine::Vec2 target) {
    // Starts one window height up at the target's own x, so the form drops straight down into
    // place.
    dialog_slide::slideIn(*this, engine::Vec2(target.x, base_screens::windowSize().height), target);
}

void Shop::closeFX() {
    // Leaves downwards, keeping its x. Removal is handed over as the slide's final step, because
    // calling close() directly would take the form away before it had moved.
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -base_screens::windowSize().height), [this] { close(); });
}

void Shop::close() {
    if (GameWorld* const world = base_screens::host()) {
        world->hideShop();
    }
}
