// The player's clan operations that go to the server.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/MoneyCode.h"

namespace fort {

namespace {

// The own clan changed: it is none now. An open clan window lays itself out
// for a player without a clan.
void tellOwnClanGone() {
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::OwnClanArrived);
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
    tellOwnClanGone();
}

void ClanMgr::dismiss() {
    HttpClient::getSingleton().dismissAlliance();
    leaveOwnClan();
    tellOwnClanGone();
}

}  // namespace fort
