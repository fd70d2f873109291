/*
 * Shows one column per check-in day and lets the player take the gift of the current day, once.
 * init fixes `today` from LogicInfo and builds the columns; refresh then decides which button
 * works and what each column says. getAward marks the day and adds the gems in LogicInfo, sends
 * the request and closes the dialog. Which days were taken is kept in LogicInfo, not here.
 */
#include "screens/guide/CheckUI.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/MoneyCode.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/base/ScreenKit.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_screens::at;
using base_screens::frameOf;
namespace check_in = fort::check_in;

constexpr int kAlignLeft = lumen::MapFont2::kAlignLeft;
constexpr int kAlignCentre = lumen::MapFont2::kAlignCenter;
constexpr float kDayStep = 110;

// Each day's parts share one step and differ by their offset: the button of day 2 stands at 110 *
// 2 + 35 = 255.
float dayX(int day, float offset) {
    return kDayStep * static_cast<float>(day) + offset;
}

}  // namespace

CheckUI* CheckUI::create() {
    return engine::createInitialized<CheckUI>();
}

UIImgBMFont* CheckUI::text(const char* shown, int size, int width, int alignment, float x, float y) {
    UIImgBMFont* const made = at(addImgBMFont("", size, width, alignment, 1), x, y);
    // The label may be null and is returned as such, so a caller that goes on to use it must test
    // it, as init does for the note.
    if (made) {
        made->setString(shown);
    }
    return made;
}

bool CheckUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    today = fort::LogicInfo::getSingleton().m_checkInDays;
    if (!check_in::isCheckInDay(today)) {
        // No button could be pressed, and the dialog has no other way out.
        engine::logWarning("CheckUI: day %d is not a check-in day; not opened", today);
        return false;
    }
    const engine::Size window = base_screens::windowSize();
    setPosition(static_cast<float>((static_cast<int>(window.width) - kPanelWidth) / 2),
                static_cast<float>((static_cast<int>(window.height) - kPanelHeight) / 2));
    at(addThreeImage2(frameOf("ui_check_back"), kPanelWidth, engine::Rect(20, 0, 10, kPanelHeight), 0), 0, 0);
    text("七日登陆有好礼", 30, 300, kAlignLeft, 300, 340);
    if (UIImgBMFont* const note = text("如有未领  过期作废", 22, 300, kAlignLeft, 310, 30)) {
        note->setColor(engine::Color3B(0, 255, 255));
    }
    // Days count from 0 inside and from 1 on screen: day 0 is labelled "第1天".
    for (int day = 0; day < check_in::kDays; ++day) {
        const std::size_t i = static_cast<std::size_t>(day);
        dayButtons[i] = at(addButton(frameOf("ui_check_btn"), this, &CheckUI::getAward, 0), dayX(day, 35), 70);
        text(lumen::formatText("第%d天", day + 1).c_str(), 20, 300, kAlignLeft, dayX(day, 58), 263);
        text(lumen::formatText("%d", check_in::giftGems(day)).c_str(), 24, 50, kAlignCentre, dayX(day, 60), 150);
        // This text is only a start value; refresh replaces it before init returns.
        statusLabels[i] = text("已领取", 20, 300, kAlignLeft, dayX(day, 55), 95);
    }
    todayMark = at(addImage(frameOf("ui_check_btn_get"), 0), 44, 80);
    // Has to follow the loop and the mark, because it works on the widgets they store.
    refresh(today);
    setMe_ModalForm();
    return true;
}

// With day 2, columns 0 and 1 say taken or expired by their marks, column 2 has the one enabled
// button and the mark at x = 264, and later columns say nothing.
void CheckUI::refresh(int day) {
    const int taken = fort::LogicInfo::getSingleton().m_checkInInfo;
    for (int i = 0; i < check_in::kDays; ++i) {
        UIButton* const button = dayButtons[static_cast<std::size_t>(i)];
        UIImgBMFont* const status = statusLabels[static_cast<std::size_t>(i)];
        if (button) {
            button->setEnabled(i == day);
        }
        if (i == day && todayMark) {
            // Only x moves; y stays as init placed it.
            todayMark->setPosition(dayX(i, 44), todayMark->position().y);
        }
        if (status) {
            status->setString(i < day ? (check_in::isMarked(taken, i) ? "已领取" : "已过期") : "");
        }
    }
}

void CheckUI::getAward(engine::Ref*) {
    // Stops a second press on the same dialog from giving the gift again.
    if (m_claimed || !check_in::isCheckInDay(today)) {
        return;
    }
    // Set before anything else happens, so a call that comes in during the steps below returns at
    // once.
    m_claimed = true;
    const engine::RefPtr<CheckUI> keep(this);  // closing removes the dialog
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    // The day counts as taken when its gift is, not when it was offered.
    state.m_checkInInfo = check_in::withMarked(state.m_checkInInfo, today);
    // Added right away, without waiting for an answer to the request that follows.
    state.chgMoney(fort::MoneyCode::Gem, check_in::giftGems(today));
    fort::HttpClient::getSingleton().requestCheckAward();
    // Last, because the dialog may be out of its parent afterwards; `keep` holds it until the
    // method returns.
    close();
}

void CheckUI::close() {
    GameWorld::onCurrent(&GameWorld::hideCheckUI);
}
