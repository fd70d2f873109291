// The player's clan operations that go to the server.
#include "AllianceUI.h"
#include "fort/clan/ClanMgr.h"
#include "fort/net/HttpClient.h"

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

void ClanMgr::leave() {
    HttpClient::getSingleton().quitAlliance();
    forgetOwnClan();
    resetOpenWindow();
}

void ClanMgr::dismiss() {
    HttpClient::getSingleton().dismissAlliance();
    forgetOwnClan();
    resetOpenWindow();
}

}  // namespace fort
