// The building's step: its countdown and harvest counter, the countdown
// display, the construction fence with its workers and the pre-building.
#include "fort/building/Building.h"

#include <cstdio>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/effect/ParticleSystem.h"
#include "fort/effect/Progress2.h"
#include "fort/object/SceneGrid.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/util/PlainRand.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObj_Normal.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr int kRecordBuilding = 1;
constexpr int kRecordWorking = 2;
constexpr int kSideIconShift = 65;
constexpr float kFenceWorkerSeconds = 2.0f;
constexpr int kFenceSpots = 7;

// The pattern must take exactly one int. Names longer than 31 characters are cut by snprintf
// rather than overrunning the buffer.
std::string numbered(const char* pattern, int n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// A worker's place around a fence of logic width w, in the middle effect node.
engine::Vec2 fenceSpot(int spot, int w) {
    // The offsets grow with w: for w = 4, spot 0 is (0, -84), spot 1 is (-56, -42) and spot 4 is
    // (162, 0). Spots 2, 4 and 6 carry an extra 50 in x; they are the ones addFenceAni mirrors.
    switch (spot) {
        case 0: return {0, static_cast<float>(-42 * w / 2)};
        case 1: return {static_cast<float>(-56 * w / 4), static_cast<float>(-42 * w / 4)};
        case 2: return {static_cast<float>(56 * w / 4 + 50), static_cast<float>(-42 * w / 4)};
        case 3: return {static_cast<float>(-56 * w / 2), 0};
        case 4: return {static_cast<float>(56 * w / 2 + 50), 0};
        case 5: return {static_cast<float>(-56 * w / 4), static_cast<float>(42 * w / 4)};
        default: return {static_cast<float>(56 * w / 4 + 50), static_cast<float>(42 * w / 4)};
    }
}

// Follows the rows of fenceSpot: spots 0 to 2 have a negative y, 3 and 4 lie at y = 0, and 5 and 6
// have a positive y.
const char* fenceWorkerName(int spot) {
    return spot <= 2 ? "bperson0" : spot <= 4 ? "bperson1" : "bperson2";
}

// Steps a burst's particles with the building's step. A spent burst has
// nothing to step (its particles took their actions with them): it is not
// touched again until the next loot drop.
void stepBurst(ParticleSystem* burst, int ms) {
    if (burst && !burst->isEmpty()) {
        burst->onIdle(static_cast<float>(ms) / 1000.0f);
    }
}

}  // namespace

void Building::onProc(int ms) {
    m_actions->update(static_cast<float>(ms) / 1000.0f);
    BaseObj::onProc(ms);
    onProcProjectile2(ms);
    onProcIconEx();
    stepBurst(m_goldBurst.get(), ms);
    stepBurst(m_oilBurst.get(), ms);
    if (m_hitAction && m_hitAction->isDone()) {
        m_hitAction.reset();
    }
    const bool working = record && record->state == kRecordWorking;
    // A negative harvestSecs switches the harvest counter off; zero is a valid start.
    if (working && harvestSecs >= 0) {
        m_harvestMs += ms;
        // Only whole seconds are moved over and the rest is carried, so that uneven steps lose no
        // time: two steps of 700 ms add one second and leave 400 ms.
        if (m_harvestMs > 999) {
            harvestSecs += m_harvestMs / 1000;
            m_harvestMs %= 1000;
            if (hasNewRes()) {
                showResTitle();
            }
        }
    }
    // A working building never runs its own countdown, even with remainSecs above zero:
    // laboratories and barracks hand the raw milliseconds to LogicInfo, and other working
    // buildings do nothing here.
    if (working) {
        if (building_id::isLaboratory(buildingId)) {
            LogicInfo::getSingleton().onRefurbishLabMS(ms, this);
        } else if (record->barrackIndex >= 0) {
            LogicInfo::getSingleton().onRefurbishBarrackMs(record->barrackIndex, ms, this);
        }
    } else if (remainSecs > 0) {
        m_countdownMs += ms;
        if (m_countdownMs > 999) {
            remainSecs -= m_countdownMs / 1000;
            m_countdownMs %= 1000;
            onUpdateTime();
            // Tests for less than 1 rather than for 0, because a long step can take off several
            // seconds at once: 1 second left and a step of 2500 ms gives -1.
            if (remainSecs < 1) {
                endJob();
            }
        }
    } else if (record && record->state == kRecordBuilding && LogicInfo::getSingleton().isNormalMode()) {
        // An own job that came with no time left ends as a countdown reaching 0 does.
        endJob();
    }
    // Replaces the workers each time the delay runs out. addFenceAni sets the delay again, so this
    // repeats until clearFenceAni leaves it at 0.
    if (m_fenceWorkerDelay > 0) {
        m_fenceWorkerDelay -= static_cast<float>(ms) / 1000.0f;
        if (m_fenceWorkerDelay <= 0) {
            m_fenceWorkerDelay = 0;
            addFenceAni();
        }
    }
}

// Sets remainSecs back to 0, as the countdown may have passed below it, and marks a cleared
// obstacle before LogicInfo is told, so that finishBuilding sees both values settled.
void Building::endJob() {
    remainSecs = 0;
    obstacleCleared = isObstacle();
    LogicInfo::getSingleton().finishBuilding(this);
}

void Building::setTime(int total, int remain, bool halted) {
    totalSecs = total;
    remainSecs = remain;
    if (record && record->state == kRecordBuilding && remain > 0) {
        showFence(true);
    }
    // Has to come before the halted branch: it makes the label and the bar visible again, and a
    // halted job must end with them hidden.
    onUpdateTime();
    if (halted) {
        // A title icon that is already on view is kept; the full sign is set only when none is
        // showing.
        if (!m_titleIcon || !m_titleIcon->isVisible()) {
            chgIconEx("ui_img_full");
        }
        for (engine::Node* const node : {static_cast<engine::Node*>(m_sideIcon.get()),
                                         static_cast<engine::Node*>(m_timeBar.get()),
                                         static_cast<engine::Node*>(m_timeLabel.get())}) {
            if (node) {
                node->setVisible(false);
            }
        }
    } else if ((total != 0 || remain != 0) && m_titleIcon) {
        m_titleIcon->setVisible(false);
    }
}

void Building::onUpdateTime() {
    // With no time left the display is hidden and the fence taken down. showFence returns at once
    // when no fence is visible, so repeated calls here do not end the construction twice.
    if (remainSecs < 1) {
        if (m_timeLabel) {
            m_timeLabel->setVisible(false);
        }
        if (m_timeBar) {
            m_timeBar->setVisible(false);
        }
        showFence(false);
        return;
    }
    engine::Vec2 p;
    countSceneTilePt(p, m_logicX, m_logicY);
    const int w = getWidth();
    const int h = getHeight();
    // The label and the bar both move 65 to the right to leave room for the side icon.
    const float shift = m_sideIcon ? kSideIconShift : 0;
    if (m_timeLabel) {
        std::string text;
        LogicInfo::countLastTimeString(text, remainSecs);
        m_timeLabel->setString(text);
        m_timeLabel->setVisible(true);
        // Measured after setString, since the centring depends on the width of the new text.
        const int labelWidth = static_cast<int>(m_timeLabel->contentSize().width);
        m_timeLabel->setPosition({p.x + (w - labelWidth) / 2 + shift, p.y + h + 20});
    }
    if (m_timeBar) {
        m_timeBar->setVisible(true);
        // Shows the elapsed share: 25 of 100 seconds left gives 0.75. A total of 0 gives an empty
        // bar instead of a division by zero.
        m_timeBar->setProgress(totalSecs > 0 ? 1.0f - static_cast<float>(remainSecs) / totalSecs : 0.0f);
        const int barLeft = (w - static_cast<int>(m_timeBar->contentSize().width)) / 2;
        m_timeBar->setPosition({p.x + barLeft + shift, p.y + h});
        if (m_sideIcon) {
            m_sideIcon->setScale(0.9f);
            m_sideIcon->setPosition({p.x + barLeft - 40, p.y + h - 8});
        }
    }
}

bool Building::isFenceVisible() const {
    return m_fence && m_fence->isVisible();
}

// Acts only on a change, and never for obstacles. The picture is loaded on first use, then merely
// hidden and shown again. Hiding a visible fence is what triggers onBuildingEnd, so the closing
// effect belongs to that change and not to each timer update.
void Building::showFence(bool show) {
    if (isFenceVisible() == show || isObstacle()) {
        return;
    }
    onBuilding(show);
    if (m_fence) {
        m_fence->setVisible(show);
        if (!show) {
            onBuildingEnd();
        }
        reorderMe(true);
    } else if (show) {
        // The picture number is the width in tiles, half the logic width: a logic width of 6 loads
        // fence3.
        m_fence = lumen::ImgMgr::getSingleton().loadImg(numbered("fence%d", m_logicWidth / 2));
        if (m_fence) {
            m_fence->setAnchorPoint({0, 0});
            if (engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr) {
                world->addChild(m_fence.get(), 1);
            }
        } else {
            engine::logWarning("fence picture for %d tiles is missing", m_logicWidth / 2);
        }
        // Only ids ending in 1 get a pre-building, and only while the record is in the building
        // state.
        if (record && record->state == kRecordBuilding && buildingId % 10 == 1) {
            showPreBuilding();
        }
        // The cell is unchanged; the call runs the placement again now that the new pictures
        // exist.
        setLogicPos(m_logicX, m_logicY);
        reorderMe(true);
    }
    if (m_timeBar) {
        if (show) {
            addFenceAni();
            m_timeBar->chgImg("ui_img_pro_org");
        } else {
            clearFenceAni();
            m_timeBar->chgImg("ui_img_pro_org1");
        }
    }
}

// Swaps the old workers for three new ones at different spots. The delay is set before the node
// check, so onProc tries again later even when there is no effect node.
void Building::addFenceAni() {
    m_fenceWorkerDelay = kFenceWorkerSeconds;
    engine::Node* const node = m_effectNodes[kEffectMiddle].get();
    lumen::AniObjMgr& effects = lumen::AniObjMgr::getSingleton();
    for (auto& worker : m_fenceWorkers) {
        if (lumen::AniObj* const old = worker.get()) {
            effects.delAni(node, old);
        }
        worker.reset();
    }
    if (!node) {
        return;
    }
    PlainRand& rand = PlainRand::shared();
    int spots[kFenceSpots] = {0, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 3; ++i) {
        const int left = kFenceSpots - i;
        const int pick = rand.below(left);
        const int spot = spots[pick];
        // Closes the gap left by the drawn spot, so none is drawn twice: picking index 1 leaves 0,
        // 2, 3, 4, 5, 6, and the next draw is among six.
        for (int j = pick; j + 1 < left; ++j) {
            spots[j] = spots[j + 1];
        }
        lumen::AniObj* const worker =
            effects.newAniObj(node, fenceWorkerName(spot), true, true, m_fenceWorkerDelay, 0, false, nullptr, true);
        m_fenceWorkers[i] = worker;
        if (!worker) {
            continue;
        }
        // Only an AniObj_Normal can be mirrored and stepped ahead; any other kind is still placed
        // and started.
        auto* const framed = dynamic_cast<lumen::AniObj_Normal*>(worker);
        if (framed && (spot == 2 || spot == 4 || spot == 6)) {
            framed->setScaleX(-1.0f);
        }
        worker->setPosition(fenceSpot(spot, m_logicWidth));
        worker->start();
        // Two random steps each, so that the three do not move in step.
        for (int step = 0; step < 2; ++step) {
            // Each step is between 0 and 0.999 seconds.
            const float seconds = static_cast<float>(rand.below(1000)) / 1000.0f;
            if (engine::Action* const running = framed ? framed->getRunningAction() : nullptr) {
                running->step(seconds);
            }
        }
    }
}

void Building::clearFenceAni() {
    engine::Node* const node = m_effectNodes[kEffectMiddle].get();
    for (auto& worker : m_fenceWorkers) {
        if (lumen::AniObj* const old = worker.get()) {
            lumen::AniObjMgr::getSingleton().delAni(node, old);
        }
        worker.reset();
    }
    // Stops onProc from bringing the workers back.
    m_fenceWorkerDelay = 0;
}

void Building::showPreBuilding() {
    // A footprint of one tile, logic width 2 or less, has no pre-building, and one already on the
    // map is not made again.
    if (m_preBuilding || m_logicWidth <= 2) {
        return;
    }
    if (engine::SpriteFrame* const frame =
            lumen::ImgMgr::getSingleton().getFrame(numbered("prebuilding_%d", m_logicWidth / 2))) {
        m_preBuilding = engine::Sprite::createWithSpriteFrame(frame);
        m_preBuilding->setAnchorPoint({0, 0});
        if (engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr) {
            // The depth grows with x + y: cell (10, 12) gives 88.
            world->addChild(m_preBuilding.get(), (m_logicX + m_logicY) * 4);
        }
    } else {
        engine::logWarning("pre-building picture for %d tiles is missing", m_logicWidth / 2);
    }
    // Set even if the picture is missing, and before setLogicPos, because
    // Building_Attack::setLogicPos passes this flag on to its barrel.
    m_preBuildingShown = true;
    setLogicPos(m_logicX, m_logicY);
}

void Building::onBuildingEnd() {
    if (m_preBuildingShown) {
        if (m_preBuilding) {
            m_preBuilding->removeFromParent(true);
            m_preBuilding.reset();
        }
        m_preBuildingShown = false;
    }
    // No effect plays while the scene is still in its first initialisation.
    if (m_scene && m_scene->isInitialised()) {
        const engine::Vec2 centre = countScenePt(m_centerPt.x, m_centerPt.y);
        m_scene->addBoomEx("bupgrade", 0, static_cast<int>(centre.x), static_cast<int>(centre.y));
    }
}

}  // namespace fort
