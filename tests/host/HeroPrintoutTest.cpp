// The hero cards as the state printout writes them.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "fort/card/CardMgr.h"
#include "fort/table/ScopedTable.h"
#include "host/Printout.h"

namespace {

// Card and skill levels count from 0 but print from 1, so INT_MAX must print as 2147483648; adding
// the one in int would overflow.
TEST(HeroPrintoutTest, LevelsAtTheTopOfIntArePrintedOneHigher) {
    fort::CardMgr cards;
    // describeHeroes takes no argument: it finds the cards through this scope.
    const fort::ScopedTable<fort::CardMgr> useCards(cards);
    fort::BagItemInfo card;
    card.bagid = 3;
    card.cardid = 100011;
    card.curlevel = INT_MAX;
    card.maxlevel = INT_MAX;
    card.skilllevel = INT_MAX;
    cards.addItem(card);
    const std::string text = host::describeHeroes();
    // The maximum prints as stored, with no one added.
    EXPECT_NE(text.find("level 2147483648/2147483647"), std::string::npos) << text;
    EXPECT_NE(text.find("level 2147483648 (exp 0)"), std::string::npos) << text;
}

}  // namespace
