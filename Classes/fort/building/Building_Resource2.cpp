/*
 * Draws a producing building in layers: a plain look, an endlessly looping picture and a work
 * animation that runs between random pauses. init creates them from bottom to top and starts the
 * loop, which then runs by itself, while the work animation depends on onProc for its time. Each
 * later event is passed to all layers, so that they move, shake and vanish together.
 * releaseFromScene removes the layers before the base lets go of the scene.
 */
#include "fort/building/Building_Resource2.h"

#include <cstdio>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/util/PlainRand.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;
constexpr int kLoopFrames = 6;
constexpr float kFrameSeconds = 0.2f;

// The loop layer's six frames "%s_3_0" to "%s_3_5", repeated for ever; null
// when none of them exists.
engine::Action* loopAnimation(const std::string& picture) {
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < kLoopFrames; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "%s_3_%d", picture.c_str(), i);
        // A missing frame is logged and left out, which shortens the cycle: six frames take 6 x
        // 0.2 = 1.2 s, five take 1 s.
        if (engine::SpriteFrame* const frame = lumen::ImgMgr::getSingleton().getFrame(name)) {
            frames.push_back(frame);
        } else {
            engine::logWarning("loop frame \"%s\" is missing; it is left out", name);
        }
    }
    // An animation without frames would have nothing to show, so the caller gets null and runs no
    // action.
    if (frames.empty()) {
        return nullptr;
    }
    return engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, kFrameSeconds)));
}

}  // namespace

Building_Resource2::Building_Resource2(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kResource;
}

void Building_Resource2::init(int id, int x, int y) {
    m_look.create(*this, kBodyZ);
    engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr;
    // Frame 0 doubles as the layer's still picture. If it can't be loaded there is no loop layer
    // at all, even if later frames exist.
    if (m_loop.load(buildInfo->resName + "_3_0", getActionManager())) {
        m_loop.addTo(world, kBodyZ);
        // Battle mode is read once, here: a building created in a battle keeps the still frame.
        if (!LogicInfo::getSingleton().isAttackMode()) {
            if (engine::Action* const loop = loopAnimation(buildInfo->resName)) {
                m_loop.get()->runAction(loop);
            }
        }
    }
    const int firstWait = buildInfo->aniLoop ? 0 : 3000 + PlainRand::shared().below(5000);
    m_work.create(*buildInfo, world, kBodyZ, getActionManager(), firstWait);
    Building::init(id, x, y);
}

void Building_Resource2::onProc(int ms) {
    Building::onProc(ms);
    if (LogicInfo::getSingleton().isAttackMode()) {
        return;
    }
    // The pauses after the first are 5000 to 9999 ms, longer than the 3000 to 7999 ms drawn in
    // init for a row that doesn't loop. The function draws a new number on each call, so buildings
    // of one type drift apart.
    m_work.advance(ms, [] { return 5000 + PlainRand::shared().below(5000); });
}

void Building_Resource2::onBuilding(bool underConstruction) {
    (void)underConstruction;
    // Stops the work run both when the fence appears and when it goes. The loop layer isn't
    // stopped; it is only hidden by setLogicPos.
    m_work.stop();
}

void Building_Resource2::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    m_look.place(*this, x, y, m_preBuildingShown);
    // Only hides the two upper layers; onBuildingEnd shows them again.
    if (m_preBuildingShown || isEmptyHP()) {
        m_loop.setVisible(false);
        m_work.sprite.setVisible(false);
    }
    engine::Vec2 point;
    countSceneBuildingPt(point, x, y);
    point.x += m_look.body.contentWidth() / 2;
    m_loop.setPosition(point);
    m_work.sprite.setPosition(point);
}

bool Building_Resource2::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return m_look.countSceneBuildingPt(point, x, y);
}

void Building_Resource2::reorder(int z) {
    Building::reorder(z);
    m_look.reorder(z);
    // The loop lies one step and the work picture two steps above the depth given to the look,
    // which keeps the order in which init stacked them.
    m_loop.reorder(z + 1);
    m_work.sprite.reorder(z + 2);
}

void Building_Resource2::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    m_look.setSelected(selected);
    m_loop.setSelected(selected, true);
    m_work.sprite.setSelected(selected, true);
}

void Building_Resource2::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_look.shadow.setVisible(true);
        m_look.body.setVisible(true);
        m_loop.setVisible(true);
        m_work.sprite.setVisible(true);
    }
    Building::onBuildingEnd();
}

void Building_Resource2::setBeAttackMode() {
    // One test covers all four pictures, because the first shake already sets the hit action that
    // it looks at.
    if (m_hitAction) {
        return;
    }
    m_look.body.shake(*this);
    m_loop.shake(*this);
    m_work.sprite.shake(*this);
    m_look.shadow.shake(*this);
}

void Building_Resource2::releaseFromScene() {
    m_work.removeFromScene();
    m_loop.removeFromParent();
    m_look.removeFromScene(*this);
    Building::releaseFromScene();
}

}  // namespace fort
