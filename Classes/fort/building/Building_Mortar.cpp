#include "fort/building/Building_Mortar.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/building/DefenceShots.h"
#include "fort/sound/SoundMgr.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr int kBarrelZ = 11;
constexpr int kSplashType = 104;
constexpr float kFrameSeconds = 0.08f;

}  // namespace

Building_Mortar::Building_Mortar(BuildingScene* scene, const BuildingInfo& info) : Building_Attack(scene, info) {
    kind = kMortar;
}

void Building_Mortar::init(int id, int x, int y) {
    const std::string prefix = buildInfo->resName + "_3_";
    const lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    std::vector<engine::SpriteFrame*> frames;
    for (const int number : {0, 0, 1, 2, 3}) {
        if (engine::SpriteFrame* frame = images.getFrame(prefix + std::to_string(number))) {
            frames.push_back(frame);
        }
    }
    m_barrelAnimate = engine::Animate::create(engine::Animation::create(frames, kFrameSeconds));
    m_barrelFrame = images.getFrame(prefix + "0");
    if (m_barrel.load(prefix + "0", getActionManager()) && m_scene) {
        m_barrel.addTo(m_scene->getWorldLayer(), kBarrelZ);
    }
    Building_Attack::init(id, x, y);
}

void Building_Mortar::onStartAttack() {
    engine::Vec2 p = getAttackPos();
    if (buildingId / 100 == kSplashType) {
        if (engine::Sprite* const barrel = m_barrel.get(); barrel && m_barrelAnimate) {
            barrel->runAction(m_barrelAnimate->clone());
        }
        p.x -= 20;
        p.y += 30;
        const float damage = static_cast<float>(oneShotDamage());
        if (m_scene) {
            m_scene->addProjectile2(defence_shots::mortarShell(damage), static_cast<int>(p.x),
                                    static_cast<int>(p.y), target.get());
        }
    }
    SoundMgr::getSingleton().playEffect("atk002.mp3");
}

void Building_Mortar::setLogicPos(int x, int y) {
    Building_Attack::setLogicPos(x, y);
    m_barrel.place(*this, x, y, m_preBuildingShown);
}

void Building_Mortar::reorder(int z) {
    Building_Attack::reorder(z);
    m_barrel.reorderOver(z);
}

void Building_Mortar::chgSelMode(bool selected) {
    Building_Attack::chgSelMode(selected);
    m_barrel.setSelected(selected, true);
}

void Building_Mortar::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_barrel.setVisible(true);
    }
    Building_Attack::onBuildingEnd();
}

void Building_Mortar::setBeAttackMode() {
    if (!m_hitAction) {
        m_barrel.shake(*this);
    }
    Building_Attack::setBeAttackMode();  // finds the shake running: body and shadow stay
}

void Building_Mortar::releaseFromScene() {
    m_barrel.removeFromParent();
    m_barrelFrame.reset();
    m_barrelAnimate.reset();
    Building_Attack::releaseFromScene();
}

}  // namespace fort
