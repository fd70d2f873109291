#pragma once

#include <array>
#include <vector>

#include "fort/card/BagItemInfo.h"

namespace fort {

// The card manager: so far the own cards and the hero slots, as the request
// builders for appointing and dismissing heroes keep them.
class CardMgr {
public:
    static constexpr int kHeroSlots = 7;
    static constexpr int kDrawKinds = 3;

    static CardMgr& getSingleton();

    // Zeroes the draw counters, the last-draw times and the own stationed heroes.
    void init();

    // The card id of the own card with that bag id, or 0.
    int getHeroIdByBagId(int bagId) const;
    // Sets the position (0, or a hero slot 1 to 7) of the own card with that
    // bag id in both own lists; nothing when no card has the id.
    void setBagPos(int bagId, int position);
    // The bag id of the own card whose position is i + 1, or 0.
    int getBagID(int i) const;

    std::vector<BagItemInfo> m_bag;        // the own bag
    std::vector<BagItemInfo> m_heroCards;  // the own hero cards
    std::array<int, kHeroSlots> m_heroSlots{};  // the card id appointed per slot, 0 when empty
    std::array<int, kHeroSlots> m_stationedHeroes{};
    std::array<int, kDrawKinds> m_drawCounts{};
    std::array<int, kDrawKinds> m_lastDrawTimes{};

private:
    CardMgr() = default;
};

}  // namespace fort
