#pragma once

// The card draw's rules without a screen: the three draws, their prices and
// whether the player can pay one.
namespace lottery_rules {

enum class Money { Soul, Gems };

struct DrawKind {
    int kind = 0;      // the dialog's number, 1 to 3
    int price = 0;
    Money money = Money::Soul;
    int cardType = 0;  // the request's card type: kind - 1
    int cards = 0;     // cards the server draws
};

// Kinds 1 (one card for 50 soul), 2 (one for 150 gems), 3 (three for 430
// gems); null for any other kind.
const DrawKind* drawKind(int kind);

enum class Gate { Go, TooLittleSoul, TooFewGems, NoSuchDraw };
// Whether a draw of that kind can be paid: the price held is enough.
Gate gate(int kind, int soul, int gems);

}  // namespace lottery_rules
