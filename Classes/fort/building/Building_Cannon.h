#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "fort/building/Building_Attack.h"

namespace engine {
class Action;
class SpriteFrame;
}  // namespace engine

namespace fort {

// The shooting building with a turning barrel: in a battle it turns to its
// target, recoils and fires a ball from the muzzle; outside battles it turns
// idly now and then. Building type 109 hunts heroes: it prefers them and
// hits them four times as hard.
class Building_Cannon : public Building_Attack {
public:
    static constexpr int kImageSets = 7;

    Building_Cannon(BuildingScene* scene, const BuildingInfo& info);

    void init(int id, int x, int y) override;
    void onProc(int ms) override;
    void releaseFromScene() override;
    // Turns to the target, recoils and fires a ball from the muzzle.
    void onStartAttack() override;

    // Turns the barrel; the same direction changes nothing, one outside 0
    // to 11 is kept but changes no picture.
    void chgDirEx(int dir);
    // The direction from scene point 0 toward scene point 1 (the current one
    // when they coincide).
    int countDirExWithScreenPos(int x0, int y0, int x1, int y1) const;
    // The coarse direction between logic positions; nothing in the game uses it.
    int countDirExWithLogicPos(int x0, int y0, int x1, int y1) const;
    // The muzzle offset of a direction; the third value is not used.
    void countForward(engine::Vec2& out, int dir, int unused) const;
    // The recoil; a recoil still running is not restarted.
    void shoot();

    int getDir() const { return dir; }

    int dir = -1;
    int idleTurnMs = -1;

private:
    // The resting frame and the recoil of one of the seven image sets.
    void loadImageSet(int set);
    void turnIdly(int ms);
    bool huntsHeroes() const;
    // A hero hunter with a plain target takes a hero in its band instead.
    void preferHero();

    std::array<engine::RefPtr<engine::SpriteFrame>, kImageSets> m_dirFrames;
    std::array<engine::RefPtr<engine::Action>, kImageSets> m_dirAnimates;
    engine::RefPtr<engine::Action> m_recoil;
};

}  // namespace fort
