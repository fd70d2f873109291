// The tick: the frame's time is spent in fixed steps, and each step runs
// the simulation in the battle tick's order. Drawing happens after the
// frame, when the renderer reads the tree; nothing here draws.
#include "fort/card/CardMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

constexpr int kPathSearchesPerStep = 3;

}  // namespace

void PlayerScene::onIdle(int frameMs) {
    const int speed = replaySpeed > 1 ? replaySpeed : 1;
    const int steps = m_stepClock.addFrame(frameMs * speed);
    for (int i = 0; i < steps; ++i) {
        step(kStepMs);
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
    pathSearchesLeft = kPathSearchesPerStep;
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
    if (m_replayPlaying) {
        stepReplay(ms);
        if (state.m_fightStopped) {
            return;
        }
    }
    stepBuildings(ms);
    stepUnits(ms);
    sweepProjectiles();
    sweepParticles();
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
