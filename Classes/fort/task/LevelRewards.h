#pragma once

#include <set>

namespace fort {

// Which player levels have had their level-up reward paid, and which are
// offered now: every level gained (after the tutorial) is offered once, so
// two levels gained by one experience gain are both paid, each once. The
// paid levels come from the server at login and grow with each claim.
class LevelRewards {
public:
    // The highest level whose reward is offered.
    static constexpr int kLastLevel = 50;

    // Offers the level's reward; false (nothing offered) for a level paid
    // already or outside 1 to kLastLevel.
    bool offer(int level);
    // The lowest level offered and not paid; 0 when none.
    int nextOffered() const;
    // Records the level paid and withdraws its offer; false when it was paid already.
    bool pay(int level);
    bool isPaid(int level) const { return m_paid.count(level) != 0; }
    // Withdraws the level's offer without paying it.
    void withdraw(int level) { m_offered.erase(level); }

    // The server's record; offers of levels it holds paid are withdrawn.
    void setPaid(const std::set<int>& levels);
    const std::set<int>& paid() const { return m_paid; }
    // Forgets the offers (a new session starts none).
    void clearOffers() { m_offered.clear(); }

private:
    std::set<int> m_paid;
    std::set<int> m_offered;
};

}  // namespace fort
