// Hero cards (vellum_hero2ctrl2.php) and the hero hit points (heroctrl.php).
#include "fort/card/CardMgr.h"
#include "fort/card/SlotStrip.h"
#include "fort/net/HttpClient.h"
#include "fort/net/ParamText.h"
#include "fort/util/UrlCodec.h"

namespace fort {

namespace {

// Sends hero card and hit point requests, most of them journalled with a message number. Choosing
// or clearing a hero slot also updates CardMgr straight after sending, without waiting for a
// reply, and then refreshes the card's cell if the slot strip is open. Stations count from 1 in
// requests and bag positions, but from 0 in the m_heroid array.
constexpr const char* kCardScript = "vellum_hero2ctrl2.php";
constexpr const char* kHeroScript = "heroctrl.php";

// Guards the array accesses below: station 0 would give index -1, and a station above kHeroSlots
// would run past the last slot.
bool isHeroSlot(int station) {
    return station >= 1 && station <= CardMgr::kHeroSlots;
}

// With no strip open there is nothing to redraw, and the call does nothing.
void refreshSlotCell(int bagId) {
    if (SlotStrip* const strip = SlotStrip::getOpen()) {
        strip->updata(bagId);
    }
}

}  // namespace

void HttpClient::randomCard(int cardtype) {
    sendJournalled(kCardScript, formatParams("ctrl=1&cardtype=%d&msgnums=%d", cardtype, nextMsgNum()));
}

// The request goes out for any station, but local state changes only for a real hero slot. Station
// 1 fills m_heroid[0], while the card's bag position is stored as 1.
void HttpClient::selectHero(int bagid, int station) {
    sendJournalledPost(kCardScript, formatParams("ctrl=2&bagid=%d&station=%d&msgnums=%d", bagid, station, nextMsgNum()));
    if (!isHeroSlot(station)) {
        return;
    }
    CardMgr& cards = CardMgr::getSingleton();
    cards.m_heroid[static_cast<std::size_t>(station - 1)] = cards.getHeroIdByBagId(bagid);
    cards.setBagPos(bagid, station);
    refreshSlotCell(bagid);
}

// Clearing uses the same ctrl=2 as selectHero, with bagid=0 meaning no card.
void HttpClient::unselectHero(int station) {
    sendJournalled(kCardScript, formatParams("ctrl=2&bagid=0&station=%d&msgnums=%d", station, nextMsgNum()));
    if (!isHeroSlot(station)) {
        return;
    }
    CardMgr& cards = CardMgr::getSingleton();
    cards.m_heroid[static_cast<std::size_t>(station - 1)] = 0;
    // getBagID takes the slot counted from 0. The card is looked up before its position is reset
    // to 0, because both the reset and the cell refresh need its bag id.
    const int bagId = cards.getBagID(station - 1);
    cards.setBagPos(bagId, 0);
    refreshSlotCell(bagId);
}

void HttpClient::skillCZ(int bagid) {
    sendJournalled(kCardScript, formatParams("ctrl=6&bagid=%d&msgnums=%d", bagid, nextMsgNum()));
}

void HttpClient::skillUp(int bagid0, int bagid1, int bagid2, int bagid3, int bagid4, int bagid5) {
    std::string params = formatParams("ctrl=7&bagid0=%d&bagid1=%d", bagid0, bagid1);
    // The extra cards are taken up to the first empty one.
    const int extra[] = {bagid2, bagid3, bagid4, bagid5};
    // The index is tested before the array is read. With extra cards 7, 0, 9, 0 only "&bagid2=7"
    // is added: the first zero ends the loop and the 9 is not sent, so callers must fill the
    // extras without gaps.
    for (int i = 0; i < 4 && extra[i] != 0; ++i) {
        params += formatParams("&bagid%d=%d", i + 2, extra[i]);
    }
    params += formatParams("&msgnums=%d", nextMsgNum());
    sendJournalled(kCardScript, params);
}

void HttpClient::regPlayer(int index, const std::string& uname) {
    sendJournalled(kCardScript,
                   formatParams("ctrl=8&index=%d&uname=%s&msgnums=%d", index, UrlEncode(uname).c_str(), nextMsgNum()));
}

void HttpClient::addHeroExp(int bagid, int exp) {
    sendJournalled(kCardScript, formatParams("ctrl=9&msgnums=%d&bagid=%d&exp=%d", nextMsgNum(), bagid, exp));
}

void HttpClient::heroJingjie(int bagid) {
    sendJournalled(kCardScript, formatParams("ctrl=10&msgnums=%d&bagid=%d", nextMsgNum(), bagid));
}

void HttpClient::buyhero(int cardid) {
    sendJournalled(kCardScript, formatParams("ctrl=11&msgnums=%d&cardid=%d", nextMsgNum(), cardid));
}

void HttpClient::chgHeroHP(int bagid, int curhp) {
    sendJournalled(kCardScript, formatParams("ctrl=12&msgnums=%d&bagid=%d&curhp=%d", nextMsgNum(), bagid, curhp));
}

// This overload reports one card, named by bagid, to the card script; the overload taking only hp
// goes to heroctrl.php and names no card. Both send nothing while the journal gate is closed.
void HttpClient::updateHeroHP(int bagid, int cd, int fullhp) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kCardScript,
                   formatParams("ctrl=13&msgnums=%d&bagid=%d&cd=%d&fullhp=%d", nextMsgNum(), bagid, cd, fullhp));
}

void HttpClient::refurbishHero() {
    sendQuery(kHeroScript, "ctrl=2");
}

void HttpClient::updateHeroHP(int hp) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kHeroScript, formatParams("ctrl=1&hp=%d&msgnums=%d", hp, nextMsgNum()));
}

// Carries no hero id or amount, only the message number, so the server decides what the request
// applies to.
void HttpClient::fastHeroHP() {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kHeroScript, formatParams("ctrl=3&msgnums=%d", nextMsgNum()));
}

void HttpClient::requestBagInfo() {}

}  // namespace fort
