#include "fort/card/CardMgr.h"

namespace fort {

CardMgr& CardMgr::getSingleton() {
    static CardMgr cards;
    return cards;
}

void CardMgr::init() {
    m_drawCounts.fill(0);
    m_lastDrawTimes.fill(0);
    m_stationedHeroes.fill(0);
}

int CardMgr::getHeroIdByBagId(int bagId) const {
    for (const BagItemInfo& card : m_bag) {
        if (card.bagid == bagId) {
            return card.cardid;
        }
    }
    return 0;
}

void CardMgr::setBagPos(int bagId, int position) {
    for (std::vector<BagItemInfo>* list : {&m_bag, &m_heroCards}) {
        for (BagItemInfo& card : *list) {
            if (card.bagid == bagId) {
                card.station = position;
            }
        }
    }
}

int CardMgr::getBagID(int i) const {
    for (const BagItemInfo& card : m_bag) {
        if (card.station == i + 1) {
            return card.bagid;
        }
    }
    return 0;
}

}  // namespace fort
