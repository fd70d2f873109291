/*
 * Gives a Building_Attack a barrel picture that plays a firing animation and launches a mortar
 * shell. init prepares one animation and loads the barrel before the base init runs, so the base
 * starts with the barrel in place. onStartAttack then plays a copy of that animation, and
 * releaseFromScene drops the stored one before the base clears up the rest.
 */
#include "fort/building/Building_Mortar.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/DefenceShots.h"
#include "fort/sound/SoundMgr.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr float kFrameSeconds = 0.08f;

}  // namespace

Building_Mortar::Building_Mortar(BuildingScene* scene, const BuildingInfo& info) : Building_Attack(scene, info) {
    kind = kMortar;
}

void Building_Mortar::init(int id, int x, int y) {
    const std::string prefix = buildInfo->resName + "_3_";
    const lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    std::vector<engine::SpriteFrame*> frames;
    // Frame 0 is listed twice and so stays for 0.16 s; with every frame found the animation lasts
    // 5 x 0.08 = 0.4 s. A missing frame is skipped and shortens it.
    for (const int number : {0, 0, 1, 2, 3}) {
        if (engine::SpriteFrame* frame = images.getFrame(prefix + std::to_string(number))) {
            frames.push_back(frame);
        }
    }
    m_barrelAnimate = engine::Animate::create(engine::Animation::create(frames, kFrameSeconds));
    if (m_barrel.load(prefix + "0", getActionManager())) {
        addBarrel();
    }
    Building_Attack::init(id, x, y);
}

void Building_Mortar::onStartAttack() {
    if (building_id::isKind(buildingId, building_id::kMortar)) {
        if (engine::Sprite* const barrel = m_barrel.get(); barrel && m_barrelAnimate) {
            // Each shot runs a clone, so the stored animation stays a pattern and two shots never
            // share one action's progress.
            barrel->runAction(m_barrelAnimate->clone());
        }
        launch(defence_shots::mortarShell(static_cast<float>(oneShotDamage())), splashMuzzle());
    }
    SoundMgr::getSingleton().playEffect("atk002.mp3");
}

void Building_Mortar::setBeAttackMode() {
    if (!m_hitAction) {
        m_barrel.shake(*this);
    }
    Building_Attack::setBeAttackMode();  // finds the shake running: body and shadow stay
}

void Building_Mortar::releaseFromScene() {
    m_barrelAnimate.reset();
    Building_Attack::releaseFromScene();
}

}  // namespace fort
