#pragma once

#include <string>

#include "fort/effect/ProjectileShot.h"

namespace fort {

struct SoldierInfo;

// The unit's rules as plain arithmetic, callable without a scene: type
// tests, directions, the frame numbering of a row, reach, strike damage,
// shots and sounds. fort::Person applies them.

// ----- ids and types (the id rules themselves: fort/unit/UnitIds.h) ------------
// Types 102, 106, 107, 304, 307 and 308 shoot instead of striking.
bool isShooterType(int type);
// Death skills are ids 1001200 to 1001299.
inline bool isDeathSkillId(int skillId) { return skillId >= 1001200 && skillId <= 1001299; }

// ----- walking -----------------------------------------------------------------
// Milliseconds per cell: trunc(7200 / speed). A speed of 0 or below would
// divide by zero; it walks as speed 1 (7200 ms a cell).
int stepMsForSpeed(int speed);

// ----- directions ------------------------------------------------------------
// Directions 0 to 7 clockwise on the screen from west. The drawn direction
// of a row with "dir" drawn rows (3 or 5; any other count draws one).
int drawnDirection(int dirRows, int dir);
// Directions 0, 1 and 7 are drawn mirrored, 3, 4 and 5 not; 2 and 6 keep
// the mirroring they had (the result is `mirrored` then).
bool mirroredFor(int dir, bool mirrored);
// From cell 0 toward cell 1; `current` when they share x and y = y.
int dirWithLogicPos(int current, int x0, int y0, int x1, int y1);
// From scene point 0 toward point 1 (y up); `current` for no offset or
// straight down. Directions 2 and 6 never result.
int dirWithScreenPos(int current, int x0, int y0, int x1, int y1);

// ----- pictures ----------------------------------------------------------------
// The running number of the first frame of an action in a drawn direction:
// numbers run from 1 over drawn direction 0 (actions 0 to 7), then 1, ...;
// actions without frames take none. 0 when the action has no frames.
int firstFrameNumber(const SoldierInfo& row, int drawn, int action);
// "%s_%03d" of the row's "ResID".
std::string frameName(const SoldierInfo& row, int number);
// The explosion hop's height at t seconds left of 0.2: up to 20 and back.
float quakeHeight(float secondsLeft);

// ----- reach and damage ------------------------------------------------------
// Whether a unit at (x, y) reaches a target centred at (cx, cy) of that
// logic width: the truncated distance against "AttackRange" / 40 / 2 (so
// AttackRange is 1/80 cell), the slot-13 bonus twice, and the width.
bool reaches(int attackRange, int rangeBonus, int x, int y, float cx, float cy, int targetWidth);
// A healer's reach: the untruncated distance between the two centres, each
// truncated to whole cells, against AttackRange / 40 / 2 plus the width.
bool healerReaches(int attackRange, float x, float y, float cx, float cy, int patientWidth);
// The path search may stop this far from its goal: AttackRange / 80 for
// shooters, 1 for the bomber, 0 for the rest.
int searchLength(int type, int attackRange);
// One strike: damage per second (already through fixDamage) times the
// strike interval (already through fixAttspeed) in seconds.
int strikeDamage(int damagePerSecond, int intervalMs);

// ----- shots -------------------------------------------------------------------
// What a type launches at "shootTime"; false for types that launch nothing.
// The launch is the unit's cell point, raised by `lift` pixels.
struct UnitShot {
    ProjectileShot shot;
    float lift = 0;
    bool fromTower = false;     // the tower offset applies on a tower
    bool sideByShooter = false; // splash side 0 from a tower soldier, else 1
};
bool shotForType(int type, UnitShot& out);

// ----- sounds --------------------------------------------------------------------
// "" for units that make none.
const std::string& attackSound(int unitId);
std::string landingSound(int unitId);
std::string deathSound(int unitId);
std::string skillSound(int unitId);

}  // namespace fort
