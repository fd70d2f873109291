// What the tutorial's screens look like over the base: the speech box, the
// HUD locked to the shop button under the arrow, and the check-in on day 3.
#include <gtest/gtest.h>

#include "app/BaseScreensFixture.h"
#include "engine/text/TextRenderer.h"
#include "fort/guide/GuideMgr.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "screens/guide/GuideUI.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"

namespace {

class TutorialGolden : public base_test::BaseScreenTest {
protected:
    TutorialGolden() {
        engine::TextRenderer::instance().setRasterizer(nullptr);
        lumen::MapFont2Mgr::destroySingleton();
        addRecord(20101, 40, 40);
        setMoney(500, 1000, 1000, 1000, 500);
        state().m_myInfo.workers = 1;
        showMap();
    }
    ~TutorialGolden() override { lumen::MapFont2Mgr::destroySingleton(); }

    fort::GuideMgr& guide() const { return fort::GuideMgr::getSingleton(); }
};

TEST_F(TutorialGolden, TheSpeechBoxOverTheBase) {
    guide().step = 0;
    guide().refresh(0, 0);
    world().guideUI->okButton->activate();
    world().guideUI->okButton->activate();  // (0, 20): the shop is next
    EXPECT_TRUE(drawnAs("tutorial_speech_box.png", "screens/guide/golden"));
}

TEST_F(TutorialGolden, TheHudLockedToTheShopButtonUnderTheArrow) {
    guide().step = 0;
    guide().refresh(0, 30);
    guide().arrow()->stopAllActions();  // drawn where it stands, not where its bob took it
    EXPECT_TRUE(drawnAs("tutorial_arrow_on_shop.png", "screens/guide/golden"));
}

TEST_F(TutorialGolden, TheCheckInOnDayThree) {
    state().m_checkInDays = 3;
    state().m_checkInInfo = 0b101;
    world().showCheckUI();
    EXPECT_TRUE(drawnAs("check_in_day_3.png", "screens/guide/golden"));
}

}  // namespace
