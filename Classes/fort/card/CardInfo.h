#pragma once

#include <string>

namespace fort {

// One row of the hero-card catalogue "herocard.csv". Fields carry their
// column names. A card id's last digit is its colour (1 to 5 for hero cards).
struct CardInfo {
    int heroid = 0;  // the card id
    std::string name;
    int exp = 0;        // skill experience the card gives when fed to another card
    int needexp = 0;
    int soldierid = 0;  // the hero's unit id at level 0; at level L it is soldierid + L
    int type0_per = 0;
    int type0_begin = 0;
    int type1_per = 0;
    int type1_begin = 0;
    int type2_per = 0;
    int type2_begin = 0;
    int skill0 = 0;    // the active skill at skill level 0; at level L it is skill0 + L
    int costtype = 0;  // hero-shop money: 0 gems, 1 gold, 2 grain, 3 merit
    int cost = 0;
};

}  // namespace fort
