// Life, loading and the catalogue look-ups.
#include "fort/card/CardMgr.h"

#include <climits>
#include <cstdint>

#include "engine/base/Log.h"
#include "fort/table/ScopedTable.h"
#include "fort/unit/PersonMgr.h"

namespace fort {

namespace {

constexpr const char* kColumns[] = {"heroid",      "name",      "exp",         "needexp",   "soldierid",
                                    "type0_per",   "type0_begin", "type1_per", "type1_begin", "type2_per",
                                    "type2_begin", "skill0",    "costtype",    "cost"};

// Turns the column's text into the number CardInfo::costtype holds. The match is exact, so any
// other text, an empty one included, counts as merit.
int costTypeOf(const std::string& text) {
    if (text == "Elixir") {
        return 2;
    }
    if (text == "Gold") {
        return 1;
    }
    if (text == "Diamonds") {
        return 0;
    }
    return 3;  // merit
}

bool isHeroCard(int cardId) {
    return cardId >= 100000 && cardId <= 199999;
}

}  // namespace

CardMgr& CardMgr::getSingleton() {
    // The replacement is asked for on every call and before the statics below, so the built-in
    // table is not loaded on a call that a ScopedTable answers.
    if (CardMgr* const replaced = ScopedTable<CardMgr>::current()) {
        return *replaced;
    }
    static CardMgr cards;
    // The static initialiser runs the load once, on the first call that gets this far; the comma
    // makes the value true whatever load() returns.
    static const bool loaded = (cards.load(kFileName), true);
    (void)loaded;
    return cards;
}

CardMgr::CardMgr() : CheckedTable(kFileName) {}

CardMgr::~CardMgr() {
    release();
}

// Covers the own side's slot ids and draw values only; the bags, the tower levels and the
// opponent's slots keep what they hold.
void CardMgr::init() {
    engine::logInfo("CardMgr   init");
    m_cardnums.fill(0);
    m_cardLasttime.fill(0);
    m_heroid.fill(0);
}

void CardMgr::release() {
    m_infoCard = nullptr;  // it pointed into the catalogue
    m_cards.clear();
    for (std::vector<int>& list : m_colourLists) {
        list.clear();
    }
    lumen::BaseCSV::release();
}

void CardMgr::onIdle(float) {}

void CardMgr::onLoadEnd() {
    // The colour lists are rebuilt from this load, while m_cards keeps its rows until release().
    for (std::vector<int>& list : m_colourLists) {
        list.clear();
    }
    checkColumns(kColumns);
    for (int r = 1; r < getHeight(); ++r) {
        if (!readKey("heroid", r)) {
            continue;
        }
        CardInfo row;
        row.heroid = readInt("heroid", r);
        row.name = readText("name", r);
        row.exp = readInt("exp", r);
        row.needexp = readInt("needexp", r);
        row.soldierid = readInt("soldierid", r);
        row.type0_per = readInt("type0_per", r);
        row.type0_begin = readInt("type0_begin", r);
        row.type1_per = readInt("type1_per", r);
        row.type1_begin = readInt("type1_begin", r);
        row.type2_per = readInt("type2_per", r);
        row.type2_begin = readInt("type2_begin", r);
        row.skill0 = readInt("skill0", r);
        row.costtype = costTypeOf(readText("costtype", r));
        row.cost = readInt("cost", r);
        // emplace() leaves a row that is already there untouched, so pointers handed out by
        // getNode() keep their contents over a second load.
        m_cards.emplace(row.heroid, row);
        // Card 100013 has colour 3 and goes into m_colourLists[2]. A hero card of colour 5 enters
        // no list but can still be found through getNode().
        const int colour = row.heroid % 10;
        if (isHeroCard(row.heroid) && colour >= 1 && colour <= kColourLists) {
            m_colourLists[static_cast<std::size_t>(colour - 1)].push_back(row.heroid);
        }
    }
}

const CardInfo* CardMgr::getNode(int cardId) const {
    const auto found = m_cards.find(cardId);
    return found == m_cards.end() ? nullptr : &found->second;
}

int CardMgr::getSoldierIDEx(int cardId, int level) const {
    const CardInfo* const row = getNode(cardId);
    // A hero's levels are the last two digits of its unit ids: level 100
    // would be the next hero's level 0.
    if (!row || level < 0 || level >= kLevelsPerHero) {
        return 0;
    }
    // The table may be the server's: a soldierid near the top of int has no
    // unit for the higher levels.
    const std::int64_t unitId = static_cast<std::int64_t>(row->soldierid) + level;
    // With a soldierid of INT_MAX - 5, level 5 still fits and level 10 gives 0.
    return unitId > INT_MAX ? 0 : static_cast<int>(unitId);
}

int CardMgr::getCardIdBySoldier(int unitId) const {
    // Integer division drops the level digits: 5237 / 100 is 52, which gives 5200, the hero's
    // level-0 unit.
    const int base = unitId / 100 * 100;
    // The map runs in ascending card id, which makes the first match the lowest id. The search is
    // linear, as the map is not keyed by unit.
    for (const auto& [cardId, row] : m_cards) {
        if (row.soldierid == base) {
            return cardId;
        }
    }
    return 0;
}

}  // namespace fort
