// The player's clan operations that go to the server.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "fort/clan/ClanMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/MoneyCode.h"
#include "screens/clan/AllianceUI.h"

namespace fort {

namespace {

// An open clan window returns to the layout of a player without a clan.
void resetOpenWindow() {
    AllianceUI* const window = AllianceUI::getOpen();
    if (!window) {
        return;
    }
    window->state = AllianceUI::kNoClan;
    window->clantype = 0;
    window->mintrophies = 0;
    window->clanflag = 0;
    window->init_refresh();
}

}  // namespace

int ClanMgr::createClan(int& cost, const std::string& clanname, const std::string& symbol,
                        const std::string& description, int clantype, int mintrophies, int clanflag) {
    cost = kFoundingCost;
    LogicInfo& state = LogicInfo::getSingleton();
    const int gold = state.getMoney(MoneyCode::Gold);
    if (gold < kFoundingCost) {
        cost = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(kFoundingCost) - gold, INT_MAX));
        return -MoneyCode::Gold - 2;
    }
    state.chgMoney(MoneyCode::Gold, -kFoundingCost);
    HttpClient::getSingleton().createClan(clanname, symbol, description, clantype, mintrophies, clanflag);
    return 1;
}

void ClanMgr::leave() {
    HttpClient::getSingleton().quitAlliance();
    leaveOwnClan();
    resetOpenWindow();
}

void ClanMgr::dismiss() {
    HttpClient::getSingleton().dismissAlliance();
    leaveOwnClan();
    resetOpenWindow();
}

}  // namespace fort
