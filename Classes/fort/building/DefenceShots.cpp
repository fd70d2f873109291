/*
 * Fills in a ProjectileShot for each kind of missile the defences launch. The damage passes
 * through unchanged, and a field that a function does not set keeps the default of the struct.
 */
#include "fort/building/DefenceShots.h"

namespace fort {

namespace defence_shots {

namespace {

constexpr int kAttackers = 0;

}  // namespace

ProjectileShot splashShell(float damage) {
    ProjectileShot shot;
    shot.name = "bomb005_";
    shot.frames = 6;
    shot.arcFactor = 1.5f;
    shot.boomName = "boom001";
    shot.boomFrames = 25;
    shot.shake = true;
    shot.spareFlag1 = true;
    shot.spin = true;
    shot.speed = 500;
    shot.arcAlways = true;
    shot.spareFlag2 = true;
    // The splash flag, side and radius belong together; the other shots, apart from the mortar's,
    // set none of them.
    shot.splash = true;
    shot.damage = damage;
    shot.splashSide = kAttackers;
    shot.splashRadius = 1.5f;
    shot.hitSound = "boom.mp3";
    return shot;
}

ProjectileShot mortarShell(float damage) {
    // Starts from the splash shell, so a change made there reaches the mortar too, except for the
    // speed and the hit sound replaced below.
    ProjectileShot shot = splashShell(damage);
    shot.speed = 300;
    shot.hitSound.clear();
    return shot;
}

// No boom, splash or hit sound is set here.
ProjectileShot arrow(float damage) {
    ProjectileShot shot;
    shot.name = "jian02";
    shot.frames = 1;
    shot.arcFactor = 0.01f;
    shot.speed = 2000;
    shot.damage = damage;
    return shot;
}

ProjectileShot cannonBall(float damage) {
    ProjectileShot shot;
    shot.name = "bomb001";
    shot.frames = 1;
    shot.arcFactor = 0.1f;
    shot.speed = 1500;
    shot.damage = damage;
    shot.forceStraight = true;
    shot.startDelay = 0.5f;
    return shot;
}

// Has a boom picture like the splash shell, but sets no splash, shake or hit sound.
ProjectileShot heroShell(float damage) {
    ProjectileShot shot;
    shot.name = "bomb006";
    shot.frames = 5;
    shot.arcFactor = 0.1f;
    shot.boomName = "boom006";
    shot.boomFrames = 8;
    shot.speed = 1500;
    shot.damage = damage;
    return shot;
}

}  // namespace defence_shots

}  // namespace fort
