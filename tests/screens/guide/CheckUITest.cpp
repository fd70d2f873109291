// The seven-day check-in: its days as they stand on day 3, the gift taken
// once, and a day outside the seven that opens nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/BaseScreensFixture.h"
#include "screens/guide/CheckUI.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

class CheckUITest : public base_test::BaseScreenTest {
protected:
    // The state is set first because showCheckUI decides from it whether to open. Days count from
    // 0, and bit d of taken stands for day d. The result is null when no dialog opened.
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
    // 0b101 has bits 0 and 2 set, so days 0 and 2 read as taken and day 1 as expired. Day 3 itself
    // has no status yet.
    const CheckUI* const dialog = open(3, 0b101);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isModal);
    const std::string status[] = {"已领取", "已过期", "已领取", "", "", "", ""};
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(statusOf(*dialog, day), status[day]);
        EXPECT_EQ(dialog->dayButtons[static_cast<std::size_t>(day)]->isEnabled(), day == 3);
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
    // The world lets go of the dialog once the gift is taken. This reference keeps the object
    // alive so that getAward can still be called on it.
    const engine::RefPtr<CheckUI> keep(dialog);
    dialog->dayButtons[6]->activate();
    dialog->getAward(nullptr);  // a second press of the gone dialog
    EXPECT_FALSE(world().checkUI);
    // Day 6 pays 3 * 6 + 3 = 21 gems, once, although the award was asked for twice.
    EXPECT_EQ(state().m_myInfo.gem, 10 + 21);
    EXPECT_EQ(state().m_checkInInfo, 1 << 6);
    EXPECT_EQ(requests(), (std::vector<std::string>{"vellum_activityctrl.php ctrl=2&msgnums=1"}));
}

TEST_F(CheckUITest, ADayOutsideTheSevenOpensNothing) {
    // 7 and -1 are the nearest values on either side of the valid days 0 to 6.
    for (const int day : {7, -1}) {
        EXPECT_FALSE(open(day, 0)) << day;
        EXPECT_EQ(state().m_myInfo.gem, 0);
    }
}

}  // namespace
