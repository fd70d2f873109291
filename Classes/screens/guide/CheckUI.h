#pragma once

#include <array>

#include "fort/task/CheckInRules.h"
#include "ui/UIForm.h"

class UIImage;
class UIImgBMFont;

// The seven-day check-in: seven day buttons with their gifts of gems, of
// which only today's can be pressed; pressing it takes the gift, tells the
// server and closes the dialog. Earlier days read "已领取" (taken) or
// "已过期" (missed). There is no close button. Modal; the dialog host opens
// it at z 10. It opens only on a check-in day (0 to 6).
class CheckUI : public UIForm {
public:
    static constexpr int kPanelWidth = 834;
    static constexpr int kPanelHeight = 406;

    static CheckUI* create();
    bool init() override;

    // Today's button enabled under the marker, the others dimmed; earlier
    // days say whether their gift was taken.
    void refresh(int day);
    void getAward(engine::Ref* sender);
    void close();

    std::array<UIButton*, fort::check_in::kDays> dayButtons{};
    std::array<UIImgBMFont*, fort::check_in::kDays> statusLabels{};
    UIImage* todayMark = nullptr;
    int today = 0;

private:
    UIImgBMFont* text(const char* shown, int size, int width, int alignment, float x, float y);

    bool m_claimed = false;
};
