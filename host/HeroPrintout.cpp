// The hero cards as the printout shows them: the pool, the soul, the battle
// slots and every card of the own bag.
#include <cstdio>
#include <string>

#include "fort/card/CardMgr.h"
#include "host/Printout.h"

namespace host {

namespace {

// A card whose id has no row in the card table is still listed, with "?" for its name, since the
// other values come from the bag entry or are looked up by bag id.
std::string cardLine(const fort::CardMgr& cards, const fort::BagItemInfo& card) {
    const fort::CardInfo* const row = cards.getNode(card.cardid);
    char line[256];
    std::snprintf(line, sizeof line,
                  "  bag %3d  card %d %s  level %lld/%d  colour %d  exp %d  skill %d level %lld (exp %d)  talent %d  "
                  "station %d  hit points %d\n",
                  card.bagid, card.cardid, row ? row->name.c_str() : "?", fort::shownLevel(card.curlevel),
                  card.maxlevel, card.cardid % 10, card.exp, cards.getSkillIdByBagId(card.bagid),
                  fort::shownLevel(card.skilllevel), card.skillexp, card.skill2, card.station, card.curhp);
    return line;
}

}  // namespace

std::string describeHeroes() {
    const fort::CardMgr& cards = fort::CardMgr::getSingleton();
    std::string text = "heroes    pool " + std::to_string(cards.m_totalexp) + ", soul " + std::to_string(cards.m_hun) +
                       ", slots";
    for (std::size_t slot = 0; slot < cards.m_heroid.size(); ++slot) {
        const int cardId = cards.m_heroid[slot];
        // Slots are numbered from 1 and a card id of 0 marks an empty one, so the ids 1234 and 0
        // print as " 1:1234 2:-".
        text += " " + std::to_string(slot + 1) + ":" + (cardId == 0 ? "-" : std::to_string(cardId));
    }
    text += ", " + std::to_string(cards.m_bag.size()) + " cards\n";
    for (const fort::BagItemInfo& card : cards.m_bag) {
        text += cardLine(cards, card);
    }
    return text;
}

}  // namespace host
