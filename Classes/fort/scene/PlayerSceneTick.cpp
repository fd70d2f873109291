// The tick: the frame's time is spent in fixed steps, and each step runs
// the simulation in the battle tick's order. Drawing happens after the
// frame, when the renderer reads the tree; nothing here draws.
#include "fort/building/Building.h"
#include "fort/card/CardMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

void PlayerScene::onIdle(int frameMs) {
    const int steps = m_stepClock.addFrame(frameMs, replaySpeed);
    for (int i = 0; i < steps; ++i) {
        step(kStepMs);
        if (stepObserver) {
            stepObserver();
        }
    }
}

void PlayerScene::step(int ms) {
    const LogicInfo& state = LogicInfo::getSingleton();
    const float seconds = static_cast<float>(ms) / 1000.0f;

    stepPendingSpawns(ms);
    if (state.isNormalMode()) {
        CardMgr::getSingleton().onIdle(seconds);
    }
    if (state.isAttackStageDef() && !stepDefenceStage(ms)) {
        return;
    }
    stepSkills(ms);
    stepCamera(ms);
    pathBudget.restart();
    if ((state.isRealAttackMode() || state.isAttackStage()) && !stepFightEnd()) {
        return;
    }
    if (m_worldLayer && m_worldLayer->onProcScaleAni(seconds)) {
        m_scale = m_worldLayer->scale();
        if (engine::Node* node = m_buildUI.get()) {
            node->setScale(m_scale);
            node->setPosition(m_worldLayer->position());
        }
    }
    if (!stepHold(ms)) {
        return;
    }
    lumen::AniObjMgr::getSingleton().onIdle(seconds);
    if (!stepBattleCommands(ms)) {
        return;
    }
    stepBuildings(ms);
    stepUnits(ms);
    sweepProjectiles(ms);
    sweepParticles(ms);
    endBattleStep(ms);
}

void PlayerScene::stepBuildings(int ms) {
    // A building's step can replace it (a finished upgrade makes a new
    // object at the end of the list) or mark it for removal (a cleared
    // obstacle), so the list is walked by index and re-read after each step.
    std::size_t i = 0;
    while (i < m_buildings.size()) {
        const engine::RefPtr<Building> building = m_buildings[i];
        building->onProc(ms);
        if (i >= m_buildings.size() || m_buildings[i].get() != building.get()) {
            continue;  // it left the list; the one now at i has not run yet
        }
        if (building->obstacleCleared) {
            takeOut(building.get());
            continue;
        }
        ++i;
    }
}

void PlayerScene::stepCamera(int ms) {
    if (m_worldLayer) {
        engine::Vec2 at = m_worldLayer->position();
        onFixPos(at.x, at.y);
        m_worldLayer->setPosition(at);
    }
    if (touchHeld) {
        m_fingerDownTime += static_cast<float>(ms) / 1000.0f;
    }
}

}  // namespace fort
