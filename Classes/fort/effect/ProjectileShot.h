#pragma once

#include <string>

namespace fort {

// The values of one shot as a shooter gives them: what flies, how, and what
// it does on arrival. Empty texts mean none.
struct ProjectileShot {
    std::string name;       // the frame, or with 2 or more frames the prefix of "%s%03d"
    int frames = 1;         // below 2: a single picture
    float speed = 0;        // scene pixels per second; must be positive
    float arcFactor = 0;    // arc height per pixel of distance
    std::string boomName;   // effect played where the projectile is removed
    int boomFrames = 0;     // kept with boomName
    bool shake = false;     // with a boom: shake the screen; with splash: hit units hop
    bool spareFlag1 = false;
    bool vertical = false;  // straight down (or up) to the aim point's height
    bool spin = false;      // one turn of spin after launch
    std::string hitImage;   // frame shown once it has arrived
    float lingerTime = 0;   // seconds it stays after arrival
    bool arcAlways = false; // arc even below 500 pixels
    bool spareFlag2 = false;
    bool splash = false;    // splash damage around the target instead of the target alone
    float damage = 0;
    int splashSide = 0;     // side the splash hits: 0 attackers, 1 defenders (and buildings)
    float splashRadius = 0; // logic cells
    bool showNumber = false;
    bool forceStraight = false;
    float startDelay = 0;   // seconds hidden and still before it flies
    std::string hitSound;   // sound effect on arrival
};

}  // namespace fort
