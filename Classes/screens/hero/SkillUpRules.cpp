/*
 * Works out which cards can be fed to a skill upgrade and keeps the player's picks. feedableCard
 * runs candidates for each hero card it tries, so both share one idea of what is available. Picks
 * stores bag ids without gaps, capped by toggle, and slots pads them with zeros for the request.
 */
#include "screens/hero/SkillUpRules.h"

#include <algorithm>

#include "screens/hero/HeroLook.h"

namespace skill_up_rules {

std::vector<int> candidates(const std::vector<fort::BagItemInfo>& bag, const std::vector<fort::BagItemInfo>& heroCards,
                            const std::vector<int>& stationedBagIds, int selectedBagId) {
    std::vector<int> rows;
    for (const fort::BagItemInfo& card : bag) {
        if (hero_look::isMaterialCard(card.cardid)) {
            rows.push_back(card.bagid);
        }
    }
    for (const fort::BagItemInfo& card : heroCards) {
        // With hero cards 7, 8 and 9, card 8 stationed and 9 selected, only 7 is added.
        const bool stationed =
            std::find(stationedBagIds.begin(), stationedBagIds.end(), card.bagid) != stationedBagIds.end();
        if (!stationed && card.bagid != selectedBagId) {
            rows.push_back(card.bagid);
        }
    }
    return rows;
}

int feedableCard(const std::vector<fort::BagItemInfo>& bag, const std::vector<fort::BagItemInfo>& heroCards,
                 const std::vector<int>& stationedBagIds, int preferredBagId) {
    const auto feedable = [&](int bagId) { return !candidates(bag, heroCards, stationedBagIds, bagId).empty(); };
    const auto isPreferred = [preferredBagId](const fort::BagItemInfo& card) { return card.bagid == preferredBagId; };
    // The preferred id must be among the hero cards, since candidates can return rows for an
    // unknown id too.
    if (std::any_of(heroCards.begin(), heroCards.end(), isPreferred) && feedable(preferredBagId)) {
        return preferredBagId;
    }
    for (const fort::BagItemInfo& card : heroCards) {
        if (feedable(card.bagid)) {
            return card.bagid;
        }
    }
    return 0;
}

Picks::Toggle Picks::toggle(int bagId) {
    // Looked up before the size check, so a chosen card can still be taken out when all five
    // places are used.
    const auto found = std::find(m_bagIds.begin(), m_bagIds.end(), bagId);
    if (found != m_bagIds.end()) {
        m_bagIds.erase(found);
        return Toggle::Removed;
    }
    if (m_bagIds.size() >= kMaterials) {
        return Toggle::Full;
    }
    m_bagIds.push_back(bagId);
    return Toggle::Added;
}

bool Picks::removeAt(std::size_t index) {
    if (index >= m_bagIds.size()) {
        return false;
    }
    m_bagIds.erase(m_bagIds.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool Picks::has(int bagId) const {
    return std::find(m_bagIds.begin(), m_bagIds.end(), bagId) != m_bagIds.end();
}

std::array<int, kMaterials> Picks::slots() const {
    std::array<int, kMaterials> slots{};
    // Fits because toggle stops at kMaterials and the other methods only shrink the list; picks 12
    // and 30 give 12, 30, 0, 0, 0.
    std::copy(m_bagIds.begin(), m_bagIds.end(), slots.begin());
    return slots;
}

}  // namespace skill_up_rules
