/*
 * Translates the tables' money names into codes by exact match; the two functions differ in their
 * fallback.
 */
#include "fort/table/MoneyCode.h"

namespace fort {

int priceMoneyCode(const std::string& text) {
    if (text == "Elixir") {
        return MoneyCode::Oil;
    }
    if (text == "Gold") {
        return MoneyCode::Gold;
    }
    if (text == "Diamonds") {
        return MoneyCode::Gem;
    }
    return MoneyCode::Gold;
}

// "Diamonds" is known only as a price, so here it gives None.
int producedMoneyCode(const std::string& text) {
    if (text == "Elixir") {
        return MoneyCode::Oil;
    }
    if (text == "Gold") {
        return MoneyCode::Gold;
    }
    return MoneyCode::None;
}

}  // namespace fort
