#pragma once

#include <string>

namespace fort {

// One step of an achievement kind, a row of "achievement.csv".
struct AchievementNode {
    int ID = 0;     // (kind + 1) x 100 + step, the step counted from 0
    int LEVEL = 0;  // read and kept
    std::string NAME;
    std::string INFO;
    int EXP = 0;  // player experience the claim pays
    int GEM = 0;  // gems the claim pays
    int VAL = 0;  // counter value the step needs
};

}  // namespace fort
