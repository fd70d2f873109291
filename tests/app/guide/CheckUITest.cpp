// The seven-day check-in: its days as they stand on day 3, the gift taken
// once, and a day outside the seven that opens nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/BaseScreensFixture.h"
#include "engine/text/TextRenderer.h"
#include "fort/guide/GuideMgr.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "screens/guide/CheckUI.h"
#include "screens/guide/GuideUI.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

class CheckUITest : public base_test::BaseScreenTest {
protected:
    // Sets the state first because the dialog is built from it. Days count from 0, and bit n of
    // taken stands for day n. The result is null when the dialog refuses to open.
    CheckUI* open(int day, int taken) {
        state().m_checkInDays = day;
        state().m_checkInInfo = taken;
        world().showCheckUI();
        return world().checkUI.get();
    }
    static std::string statusOf(const CheckUI& dialog, int day) {
        return dialog.statusLabels[static_cast<std::size_t>(day)]->getLabel()->getString();
    }
};

TEST_F(CheckUITest, OnDayThreeTheEarlierDaysSayWhetherTheirGiftWasTaken) {
    // 0b101 has bits 0 and 2 set: days 0 and 2 were taken, day 1 was missed and has expired. Day 3
    // is today, so its status is still empty and its button is the only enabled one.
    const CheckUI* const dialog = open(3, 0b101);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isModal);
    const std::string status[] = {"已领取", "已过期", "已领取", "", "", "", ""};
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(statusOf(*dialog, day), status[day]);
        EXPECT_EQ(dialog->dayButtons[static_cast<std::size_t>(day)]->isEnabled(), day == 3);
        // The gifts grow by 3 a day, from 3 on day 0 to 21 on day 6. The text is searched for in
        // the whole dialog, not in the day's own cell.
        EXPECT_TRUE(base_test::shows(*dialog, std::to_string(3 * day + 3))) << "the day's gift";
    }
    EXPECT_FLOAT_EQ(dialog->todayMark->position().x, 374);
}

TEST_F(CheckUITest, TodaysGiftIsTakenOnceAndTheDialogCloses) {
    setMoney(0, 1000, 0, 1000, 10);
    CheckUI* const dialog = open(6, 0);
    ASSERT_TRUE(dialog);
    dialog->dayButtons[5]->activate();  // dimmed: nothing
    EXPECT_TRUE(world().checkUI);
    // Holds the dialog alive after the world drops it. The second getAward() runs on that closed
    // object, which without this reference might already be destroyed.
    const engine::RefPtr<CheckUI> keep(dialog);
    dialog->dayButtons[6]->activate();
    dialog->getAward(nullptr);  // a second press of the gone dialog
    EXPECT_FALSE(world().checkUI);
    // One gift of 3 * 6 + 3 = 21 on top of the 10 gems; paid twice it would be 52. The mask gains
    // bit 6 and a single request is sent, so the second press changed none of the three.
    EXPECT_EQ(state().m_myInfo.gem, 10 + 21);
    EXPECT_EQ(state().m_checkInInfo, 1 << 6);
    EXPECT_EQ(requests(), (std::vector<std::string>{"vellum_activityctrl.php ctrl=2&msgnums=1"}));
}

TEST_F(CheckUITest, ADayOutsideTheSevenOpensNothing) {
    // One value just past each end of the range 0 to 6.
    for (const int day : {7, -1}) {
        EXPECT_FALSE(open(day, 0)) << day;
        EXPECT_EQ(state().m_myInfo.gem, 0);
    }
}

// Compares whole frames with stored pictures, so whatever is visible on the base has to be the
// same in every run.
class TutorialGolden : public base_test::BaseScreenTest {
protected:
    TutorialGolden() {
        engine::TextRenderer::instance().setRasterizer(nullptr);
        // Follows the change of rasterizer, so that the next font manager is created under the new
        // setting and keeps nothing from earlier tests.
        lumen::MapFont2Mgr::destroySingleton();
        addRecord(20101, 40, 40);
        setMoney(500, 1000, 1000, 1000, 500);
        state().m_myInfo.workers = 1;
        // Comes last, once the town hall, the money and the worker it draws are in place.
        showMap();
    }
    // Drops the fonts made for these pictures, so that later tests start with a manager of their
    // own.
    ~TutorialGolden() override { lumen::MapFont2Mgr::destroySingleton(); }

    fort::GuideMgr& guide() const { return fort::GuideMgr::getSingleton(); }
};

TEST_F(TutorialGolden, TheSpeechBoxOverTheBase) {
    guide().step = 0;
    guide().refresh(0, 0);
    // The form is looked up again for the second press, so the test doesn't depend on the first
    // one leaving the same object in place.
    world().guideUI->okButton->activate();
    world().guideUI->okButton->activate();  // (0, 20): the shop is next
    EXPECT_TRUE(drawnAs("tutorial_speech_box.png"));
}

TEST_F(TutorialGolden, TheHudLockedToTheShopButtonUnderTheArrow) {
    guide().step = 0;
    guide().refresh(0, 30);
    EXPECT_TRUE(drawnAs("tutorial_arrow_on_shop.png"));
}

TEST_F(TutorialGolden, TheCheckInOnDayThree) {
    state().m_checkInDays = 3;
    state().m_checkInInfo = 0b101;
    world().showCheckUI();
    EXPECT_TRUE(drawnAs("check_in_day_3.png"));
}

}  // namespace
