#pragma once

#include <string>

namespace fort {

// One stage of the campaign map ("map.csv").
struct MapUIInfo {
    int id = 0;
    int x = 0;  // where the stage's button sits on the campaign map picture
    int y = 0;
    std::string name;
    int stars = 0;  // earned, from "userstage"
    int oil = 0;    // grain award shown
    int gold = 0;   // gold award shown
    int heroid = 0; // hero card shown as the first-win award; 0 none
};

}  // namespace fort
