/*
 * Copies the live slots, buildings and hero cards into the plain values that hero_list_rules works
 * on, and carries the resulting requests back out through the HTTP client. Callers take a board,
 * let a rule turn it into requests and pass those to send. Nothing is cached here, so a board is a
 * snapshot and has to be taken again once slots change.
 */
#include "screens/hero/HeroSlots.h"

#include "fort/card/CardMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "screens/hero/HeroScreens.h"

namespace hero_slots {

hero_list_rules::SlotBoard boardNow() {
    const fort::CardMgr& cards = hero_screens::cards();
    hero_list_rules::SlotBoard board;
    for (int slot = 0; slot < hero_list_rules::kSlots; ++slot) {
        board.cardIds[static_cast<std::size_t>(slot)] = cards.m_heroid[static_cast<std::size_t>(slot)];
        board.bagIds[static_cast<std::size_t>(slot)] = cards.getBagID(slot);
    }
    // Buildings of every kind go in unfiltered; usableSlots has to pick out the ones that count.
    std::vector<hero_list_rules::Tower> towers;
    for (const auto& record : hero_screens::player().m_myBuildings) {
        towers.push_back({record->bid, record->state, record->stationIndex});
    }
    board.usable = hero_list_rules::usableSlots(towers);
    return board;
}

std::vector<int> stationedBagIdsNow() {
    std::vector<int> bagIds;
    for (int slot = 0; slot < hero_list_rules::kSlots; ++slot) {
        bagIds.push_back(hero_screens::cards().getBagID(slot));
    }
    return bagIds;
}

std::vector<hero_list_rules::Card> heroCardsNow() {
    std::vector<hero_list_rules::Card> list;
    for (const fort::BagItemInfo& card : hero_screens::cards().m_heroCards) {
        list.push_back({card.bagid, card.cardid});
    }
    return list;
}

void send(const std::vector<hero_list_rules::SlotRequest>& requests) {
    fort::HttpClient& client = fort::HttpClient::getSingleton();
    for (const hero_list_rules::SlotRequest& request : requests) {
        // Bag id 0 asks for the station to be emptied, so no card is named.
        if (request.bagId == 0) {
            client.unselectHero(request.station);
        } else {
            client.selectHero(request.bagId, request.station);
        }
    }
}

}  // namespace hero_slots
