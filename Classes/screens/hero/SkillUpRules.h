#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "fort/card/BagItemInfo.h"

// The skill upgrade's rules without a screen: which cards the material strip
// offers and the materials chosen, held by bag id so that a strip rebuilt or
// re-sorted under the dialog never marks or sacrifices another card.
namespace skill_up_rules {

constexpr std::size_t kMaterials = 5;

// The strip's rows, by bag id: the own bag's cards that are not heroes (card
// ids 200000 to 299999) in bag order, then the hero cards that stand in no
// battle slot and are not the card being upgraded, in list order.
std::vector<int> candidates(const std::vector<fort::BagItemInfo>& bag, const std::vector<fort::BagItemInfo>& heroCards,
                            const std::vector<int>& stationedBagIds, int selectedBagId);

// The hero card whose skill can be fed now: the preferred one when the strip
// would offer it a material, else the first of the hero cards (in list
// order) that it would; 0 when none can.
int feedableCard(const std::vector<fort::BagItemInfo>& bag, const std::vector<fort::BagItemInfo>& heroCards,
                 const std::vector<int>& stationedBagIds, int preferredBagId);

// Up to five materials in the order chosen.
class Picks {
public:
    enum class Toggle { Added, Removed, Full };

    // Takes a chosen card out (the later ones move up), or adds it at the
    // end while there is room.
    Toggle toggle(int bagId);
    // Takes out the material of slot `index`; false for an empty slot.
    bool removeAt(std::size_t index);
    // Keeps only the materials the predicate accepts (still in the bag).
    template <class Keep>
    void keepOnly(Keep keep) {
        std::vector<int> kept;
        for (const int bagId : m_bagIds) {
            if (keep(bagId)) {
                kept.push_back(bagId);
            }
        }
        m_bagIds = kept;
    }
    void clear() { m_bagIds.clear(); }

    bool has(int bagId) const;
    const std::vector<int>& bagIds() const { return m_bagIds; }
    // The five request slots, 0 for each missing one.
    std::array<int, kMaterials> slots() const;

private:
    std::vector<int> m_bagIds;
};

}  // namespace skill_up_rules
