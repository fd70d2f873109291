/*
 * Shows the ranking window and passes the arrival of the ranking on to the list, which is a
 * separate object held by the host. Setup registers the window for notifications, builds the
 * layout from the size of the background, and centres it. When the ranking arrives, the loading
 * picture is hidden and the list is told to refresh. Closing slides the window and the list out
 * separately, and the window then asks the host to remove it.
 */
#include "screens/clan/RankingUI.h"

#include "engine/base/Create.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/ClanScreens.h"
#include "screens/clan/ViewRanking.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIThreeImage2.h"

namespace {

using clan_screens::at;
using clan_screens::frameOf;

}  // namespace

RankingUI* RankingUI::create() {
    return engine::createInitialized<RankingUI>();
}

// Matches addListener in init, so the manager holds no pointer to a window that is gone.
RankingUI::~RankingUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool RankingUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    UIThreeImage2* const back = clan_screens::stretched(*this, nullptr, "ui_main_back_big", 960, 0, 0);
    // Layout and centring both use the background's measured size; 960 by 640 replaces it when the
    // frame is missing, so that neither depends on a null pointer.
    const float width = back ? static_cast<float>(back->getWidth()) : 960;
    const float height = back ? static_cast<float>(back->getHeight()) : 640;
    addLayout(width, height);
    const engine::Vec2 origin = clan_screens::centredOrigin(width, height);
    setPosition(origin);
    showFX(origin);
    setMe_ModalForm();
    return true;
}

void RankingUI::addLayout(float width, float height) {
    clan_screens::stretched(*this, nullptr, "ui_main_back_big2", 930, 15, 520);
    if (UIImage* const plate = addImage(frameOf("ui_main_back_title"), 0)) {
        // Positions name the lower left corner, so the picture's own height is taken off to keep
        // its top 10 below the window's top. At a height of 640, a plate 60 high gets y = 570.
        plate->setPosition(-7, height - 10 - static_cast<float>(plate->getHeight()));
    }
    if (UIImage* const title = addImage(frameOf("ui_ranking_title"), 0)) {
        // Centred by its own width: in a window 960 wide, a title 200 wide starts at x = 380.
        title->setPosition((width - static_cast<float>(title->getWidth())) / 2,
                           height - 10 - static_cast<float>(title->getHeight()));
    }
    closeButton = at(addButton(frameOf("ui_btn_close"), this, &RankingUI::menuCloseCallback, 0), 890, 575);
    // The assignment inside the condition is intended: the picture is kept in the member for
    // onNotify, and placed only if it was made.
    if ((loadingImage = addImage(frameOf("ui_ranking_loading"), 0))) {
        loadingImage->setPosition((width - static_cast<float>(loadingImage->getWidth())) / 2, 200);
    }
    // The player's own bar, along the bottom.
    const fort::UserInfo& me = fort::LogicInfo::getSingleton().m_myInfo;
    clan_screens::stretched(*this, nullptr, "ui_ranking_green", 890, 35, 20);
    clan_screens::atlasText(*this, nullptr, clan_screens::written(me.uname), 26, 300, clan_screens::kLeft, 330, 40);
    at(addImage(frameOf("ui_main_img_exp"), 0), 200, 25);
    clan_screens::numberText(*this, nullptr, lumen::formatText("%d", me.curlevel), 22, 80, clan_screens::kCentre, 188,
                             40);
    at(addImage(frameOf("ui_cup"), 0), 690, 20);
    clan_screens::numberText(*this, nullptr, lumen::formatText("%d", me.cup), 26, 100, clan_screens::kLeft, 760, 38);
}

bool RankingUI::onNotify(int id) {
    if (id == fort::NotifyId::RankingArrived) {
        clan_screens::setShown(loadingImage, false);
        GameWorld* const world = clan_screens::host();
        // The notification can come while the host holds no list, so both pointers are checked.
        // Hiding the loading picture does not depend on either.
        if (world && world->viewRanking) {
            world->viewRanking->refresh();
        }
    }
    return true;
}

void RankingUI::showFX(engine::Vec2) {}

void RankingUI::closeFX() {
    // The host may close the window before the slide ends (a visit from a row).
    dialog_slide::slideOut(*this, engine::Vec2(-clan_screens::windowSize().width, position().y),
                           [window = engine::WeakPtr<RankingUI>(this)] {
                               if (RankingUI* const live = window.get()) {
                                   live->close();
                               }
                           });
}

void RankingUI::close() {
    if (GameWorld* const world = clan_screens::host()) {
        world->hideRankingUI();
    }
}

// Starts the window's slide and then the list's. The list is not a child of this form and would
// stay in place if it were not told to leave too.
void RankingUI::menuCloseCallback(engine::Ref*) {
    closeFX();
    GameWorld* const world = clan_screens::host();
    if (world && world->viewRanking) {
        world->viewRanking->closeFX();
    }
}
