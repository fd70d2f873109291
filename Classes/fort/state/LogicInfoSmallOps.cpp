// Small operations of the player state: the shield, loading progress, the
// ranking request and the tutorial value.
#include <climits>
#include <cstdint>

#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/MoneyRules.h"

namespace fort {

namespace {

constexpr int kDaySeconds = 86400;

// The gem price of a shield of that many days; 0 for a length not sold.
int shieldPrice(int days) {
    switch (days) {
        case 1:
            return 100;
        case 2:
            return 150;
        case 7:
            return 250;
        default:
            return 0;
    }
}

int addSeconds(int time, int seconds) {
    const std::int64_t sum = static_cast<std::int64_t>(time) + seconds;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

}  // namespace

bool LogicInfo::payProtectTime(int days) {
    const int price = shieldPrice(days);
    if (price == 0 || m_myInfo.gem < price) {
        return false;
    }
    HttpClient::getSingleton().payProtectTime(days);
    m_myInfo.gem = changedGems(m_myInfo.gem, -price);
    m_myInfo.protLeft = addSeconds(m_myInfo.protLeft, days * kDaySeconds);
    m_myInfo.prottime = addSeconds(m_myInfo.prottime, days * kDaySeconds);
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
    return true;
}

void LogicInfo::onNotifyLoading(float progress) {
    m_loadingProgress = progress;
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::LoadingProgress);
}

void LogicInfo::requestRank() {
    m_rankList.clear();
    HttpClient::getSingleton().requestRank();
}

void LogicInfo::setGuide(int value) {
    getSingleton().chgZYVal(value);
}

void LogicInfo::chgZYVal(int value) {
    m_zyValue = value;
    HttpClient::getSingleton().updZYVal(value);
}

}  // namespace fort
