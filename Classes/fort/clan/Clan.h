#pragma once

#include <string>

namespace fort {

// One clan. Fields carry the server's keys.
struct Clan {
    int clanid = 0;
    std::string clanname;
    int clantype = 0;     // the join rule chosen at founding
    int mintrophies = 0;  // trophies a player needs to join
    int clanleader = 0;   // the leader's user id
    int cup = 0;          // the clan's trophies
    int curnums = 0;      // members now
    int maxnums = 0;      // members at most
    int clanflag = 0;     // the emblem
};

}  // namespace fort
