/*
 * Turns unit ids, table rows and positions into the directions, picture numbers, distances,
 * damage, shots and sound names a unit works with. Results depend on the arguments alone, and the
 * one thing kept between calls is the list of attack sound names, so no order of calls is needed.
 * The picture functions form a chain: an offset gives a direction, drawnDirection folds it onto a
 * drawn row, mirroredFor picks the side, and firstFrameNumber and frameName lead to the frame.
 * Input out of range mostly gives a neutral value such as 0, -1 or false.
 */
#include "fort/unit/PersonRules.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "fort/unit/SoldierInfo.h"
#include "fort/unit/UnitIds.h"

namespace fort {

namespace {

// Must match the length of SoldierInfo's frames array, which is indexed up to this bound.
constexpr int kActions = 8;
constexpr int kMostDrawn = 5;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kSoldierTypes = 10;
constexpr int kHeroes = 8;

// Heroes 301xx to 308xx, whose sounds are numbered.
bool isNumberedHero(int unitId) {
    const int number = unit_id::heroNumber(unitId);
    // Ids 30000 to 30099 give number 0 and those from 30900 give 9 or more; neither has a numbered
    // sound.
    return unit_id::isHero(unitId) && number >= 1 && number <= kHeroes;
}

int drawnRows(const SoldierInfo& row) {
    return row.dir < kMostDrawn ? row.dir : kMostDrawn;
}

std::string numbered(const char* format, int n) {
    char text[40];
    // The format must hold exactly one int conversion. Text beyond 39 characters would be cut, not
    // written past the buffer.
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The names for 1 to count.
std::vector<std::string> numberedFrom1(const char* format, int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) {
        names.push_back(numbered(format, n));
    }
    return names;
}

}  // namespace

bool isShooterType(int type) {
    // Type 109 launches a shot in shotForType but is not listed here, so its searchLength is 0.
    switch (type) {
        case 102:
        case 106:
        case 107:
        case 304:
        case 307:
        case 308:
            return true;
        default:
            return false;
    }
}

int stepMsForSpeed(int speed) {
    // Speed 130 gives 7200 / 130 = 55.38, cut to 55 ms.
    return speed > 0 ? static_cast<int>(7200.0 / speed) : 7200;
}

int drawnDirection(int dirRows, int dir) {
    static constexpr int kThree[8] = {1, 0, 0, 0, 1, 2, 2, 2};
    // Left and right share a row: directions 1 and 3 both give row 1, and mirroredFor tells them
    // apart. Directions 2 and 6 have rows 0 and 4 to themselves.
    static constexpr int kFive[8] = {2, 1, 0, 1, 2, 3, 4, 3};
    if (dir < 0 || dir > 7) {
        return -1;
    }
    if (dirRows == 3) {
        return kThree[dir];
    }
    if (dirRows == 5) {
        return kFive[dir];
    }
    return 0;
}

bool mirroredFor(int dir, bool mirrored) {
    if (dir == 0 || dir == 1 || dir == 7) {
        return true;
    }
    if (dir == 3 || dir == 4 || dir == 5) {
        return false;
    }
    return mirrored;
}

int dirWithLogicPos(int current, int x0, int y0, int x1, int y1) {
    // The signs of the offsets decide, not their sizes: from (5, 5) both (6, 4) and (9, 4) give 0.
    if (x1 > x0) {
        return y1 < y0 ? 0 : y1 == y0 ? 7 : 6;
    }
    if (x1 == x0) {
        return y1 < y0 ? 1 : y1 == y0 ? current : 5;
    }
    return y1 < y0 ? 2 : y1 == y0 ? 3 : 4;
}

int dirWithScreenPos(int current, int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    if (dx == 0 && dy == 0) {
        return current;
    }
    // The angle runs in degrees from straight up (0) through right (90). The arctangent covers
    // only the upper half, so 180 is added for a negative dy and the result is folded back to at
    // most 180. An offset of (-10, -10) gives 45, then 225, then -135, which is direction 7.
    float a = 0;
    if (dy == 0) {
        a = dx > 0 ? 90.0f : -90.0f;
    } else if (dx == 0) {
        a = dy > 0 ? 0.0f : 180.0f;
    } else {
        a = std::atan(static_cast<float>(dx) / static_cast<float>(dy)) * kDegreesPerRadian;
        if (dy < 0) {
            a += 180.0f;
        }
    }
    if (a > 180.0f) {
        a -= 360.0f;
    }
    // Straight up falls in this sector. The diagonals take 67.5 degrees each and the two sideways
    // directions 45, which leaves no room for 2 and 6.
    if (a >= 0.0f && a <= 67.5f) {
        return 3;
    }
    if (a > 67.5f && a < 112.5f) {
        return 4;
    }
    if (a >= 112.5f && a < 180.0f) {
        return 5;
    }
    if (a >= -67.5f && a < 0.0f) {
        return 1;
    }
    if (a > -112.5f && a < -67.5f) {
        return 0;
    }
    if (a > -180.0f && a <= -112.5f) {
        return 7;
    }
    return current;  // straight down
}

int firstFrameNumber(const SoldierInfo& row, int drawn, int action) {
    // The range test on action must stand before frames[action] is read.
    if (drawn < 0 || drawn >= drawnRows(row) || action < 0 || action >= kActions || row.frames[action] <= 0) {
        return 0;
    }
    int perRow = 0;
    for (int a = 0; a < kActions; ++a) {
        perRow += row.frames[a] > 0 ? row.frames[a] : 0;
    }
    // With frames 4, 6, 0, 2 and zeros after, a row takes 12 numbers. Action 3 in drawn direction
    // 1 starts at 1 + 12 + 4 + 6 = 23.
    int number = 1 + drawn * perRow;
    for (int a = 0; a < action; ++a) {
        number += row.frames[a] > 0 ? row.frames[a] : 0;
    }
    return number;
}

std::string frameName(const SoldierInfo& row, int number) {
    return row.ResID + numbered("_%03d", number);
}

float quakeHeight(float secondsLeft) {
    if (secondsLeft <= 0.0f) {
        return 0.0f;
    }
    // With 0.15 s left the height is 0.05 * 200 = 10, at 0.1 s it is 20, at 0.05 s 10 again. More
    // than 0.2 s would give a negative height.
    const float rising = secondsLeft > 0.1f ? 0.2f - secondsLeft : secondsLeft;
    return rising * 20.0f / 0.1f;
}

bool reaches(int attackRange, int rangeBonus, int x, int y, float cx, float cy, int targetWidth) {
    const float dx = static_cast<float>(x) - static_cast<float>(static_cast<int>(cx));
    const float dy = static_cast<float>(y) - static_cast<float>(static_cast<int>(cy));
    // Cutting the distance favours the attacker: at an offset of (3, 1) it is 3.16, cut to 3. With
    // range 80, no bonus and width 2 the reach is 1 + 2 = 3, so the target is hit, while
    // healerReaches refuses the same offset.
    const float distance = static_cast<float>(static_cast<int>(std::sqrt(dx * dx + dy * dy)));
    const float reach = static_cast<float>(attackRange) / 40.0f / 2.0f + 2.0f * static_cast<float>(rangeBonus) +
                        static_cast<float>(targetWidth);
    return distance <= reach;
}

bool healerReaches(int attackRange, float x, float y, float cx, float cy, int patientWidth) {
    const float dx = static_cast<float>(static_cast<int>(x)) - static_cast<float>(static_cast<int>(cx));
    const float dy = static_cast<float>(static_cast<int>(y)) - static_cast<float>(static_cast<int>(cy));
    const float reach = static_cast<float>(attackRange) / 40.0f / 2.0f + static_cast<float>(patientWidth);
    return std::sqrt(dx * dx + dy * dy) <= reach;
}

int searchLength(int type, int attackRange) {
    if (isShooterType(type)) {
        // Whole cells: a range of 200 gives 2, though reaches counts it as 2.5.
        return attackRange / 80;
    }
    return type == 105 ? 1 : 0;
}

int strikeDamage(int damagePerSecond, int intervalMs) {
    // Multiplying first keeps the fraction until the end, and the wide type keeps the product from
    // overflowing: 33 * 700 / 1000 = 23.
    return static_cast<int>(static_cast<long long>(damagePerSecond) * intervalMs / 1000);
}

namespace {

// The spinning bomb thrown high that the bomb throwers share.
void throwBomb(ProjectileShot& s) {
    // Splash, its radius and the lift are left to the caller.
    s.name = "bomb003";
    s.arcFactor = 0.5f;
    s.boomName = "boom002";
    s.boomFrames = 9;
    s.spareFlag1 = true;
    s.spin = true;
    s.speed = 450;
}

}  // namespace

bool shotForType(int type, UnitShot& out) {
    // Filled locally and copied on success, so out is untouched when the result is false.
    UnitShot unit;
    ProjectileShot& s = unit.shot;
    switch (type) {
        case 102:
            s.name = "jian01";
            s.frames = 1;
            s.arcFactor = 0.1f;
            s.speed = 700;
            s.hitImage = "jian01_end";
            s.lingerTime = 0.5f;
            s.arcAlways = true;
            unit.fromTower = true;
            unit.sideByShooter = true;
            break;
        case 304:
            s.name = "jian03";
            s.frames = 4;
            s.arcFactor = 0.1f;
            s.boomName = "jian03_end";
            s.boomFrames = 6;
            s.speed = 700;
            s.arcAlways = true;
            unit.fromTower = true;
            unit.sideByShooter = true;
            break;
        case 106:
            s.name = "bomb004";
            s.arcFactor = 0.1f;
            s.boomName = "boom002";
            s.boomFrames = 9;
            s.spareFlag1 = true;
            s.vertical = true;
            s.spin = true;
            s.speed = 450;
            unit.lift = 150;
            break;
        case 107:
        case 308:
        case 307:
            throwBomb(s);
            // Type 307 throws the same bomb as 107 and 308 but without splash.
            s.splash = type != 307;
            s.splashRadius = 1.0f;
            s.forceStraight = true;
            unit.fromTower = true;
            unit.sideByShooter = true;
            break;
        case 109:
            throwBomb(s);
            s.splash = true;
            s.splashSide = 1;
            s.splashRadius = 1.0f;
            unit.lift = 150;
            break;
        default:
            return false;
    }
    out = unit;
    return true;
}

const std::string& attackSound(int unitId) {
    // Asked at every strike: the names are made once.
    static const std::vector<std::string> soldiers = numberedFrom1("att_%03d.mp3", kSoldierTypes);
    static const std::vector<std::string> heroes = numberedFrom1("hero_att_%03d.mp3", kHeroes);
    // The result is a reference, so even the empty name has to outlive the call.
    static const std::string none;
    const int type = unit_id::typeOf(unitId);
    if (type >= unit_id::kFirstSoldierType && type < unit_id::kFirstSoldierType + kSoldierTypes) {
        // Id 10307 is type 103, index 2, "att_003.mp3".
        return soldiers[static_cast<std::size_t>(type - unit_id::kFirstSoldierType)];
    }
    if (isNumberedHero(unitId)) {
        return heroes[static_cast<std::size_t>(unit_id::heroNumber(unitId) - 1)];
    }
    return none;
}

std::string landingSound(int unitId) {
    if (isNumberedHero(unitId)) {
        return numbered("hero_drop_%03d.mp3", unit_id::heroNumber(unitId));
    }
    return "walk_drop.mp3";
}

std::string deathSound(int unitId) {
    const bool hero = unit_id::typeOf(unitId) > unit_id::typeOf(unit_id::kFirstHero);
    // Id 30205 has picture number 2 and gives "player_death_302.mp3"; id 10403 gives
    // "player_death_4.mp3".
    return numbered(hero ? "player_death_30%d.mp3" : "player_death_%d.mp3", unit_id::pictureNumber(unitId));
}

std::string skillSound(int unitId) {
    // The number is one past the hero's and wraps: type 301 gives 002, type 308 gives 001.
    return numbered("hero_skill_%03d.mp3", (unit_id::typeOf(unitId) % 100) % 8 + 1);
}

}  // namespace fort
