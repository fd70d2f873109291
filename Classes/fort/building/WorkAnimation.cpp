/*
 * Collects the work frames of one building row into an animation and plays it as separate runs on
 * a sprite of its own. create() has to come first, since startRun() does nothing without a loaded
 * sprite and an animation. After that advance() in the header drives everything: it polls
 * runFinished(), drops the finished run and calls startRun() for the next.
 */
#include "fort/building/WorkAnimation.h"

#include <cstdio>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "fort/table/BuildingInfo.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr float kFrameSeconds = 0.2f;

}  // namespace

WorkAnimation::WorkAnimation() = default;

WorkAnimation::~WorkAnimation() = default;

void WorkAnimation::create(const BuildingInfo& info, engine::Node* parent, int z, engine::ActionManager* actions,
                           int firstWait) {
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < info.frameNums; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "%s_4_%d", info.resName.c_str(), i);
        if (engine::SpriteFrame* const frame = images.getFrame(name)) {
            frames.push_back(frame);
        } else {
            engine::logWarning("work frame \"%s\" is missing; it is left out", name);
        }
    }
    // On a first create() without any frame m_animate stays null, and startRun() then returns
    // early.
    if (!frames.empty()) {
        m_animate = engine::Animate::create(engine::Animation::create(frames, kFrameSeconds));
    }
    m_loops = info.aniLoop;
    m_waitMs = firstWait;
    if (sprite.load(info.resName + "_4_0", actions)) {
        sprite.setVisible(false);
        sprite.addTo(parent, z);
    }
}

void WorkAnimation::startRun() {
    engine::Sprite* const target = sprite.get();
    if (!target || !m_animate) {
        return;
    }
    // Each run plays a clone, so m_animate stays an unstarted pattern for the next run.
    m_run = target->runAction(m_animate->clone());
}

bool WorkAnimation::runFinished() const {
    // A run that has lost its target also counts as finished; otherwise advance() would wait for
    // it forever.
    return !m_run || m_run->isDone() || !m_run->target();
}

void WorkAnimation::stop() {
    if (m_run && !runFinished() && sprite.get()) {
        sprite.get()->stopAction(m_run.get());
    }
    m_run.reset();
}

void WorkAnimation::removeFromScene() {
    m_run.reset();
    m_animate.reset();
    sprite.removeFromParent();
}

}  // namespace fort
