/*
 * Runs the frame step, which hands time to the scheduler, swaps scenes between frames and keeps
 * the mapping between window pixels and design units. Scene requests are only stored as pending;
 * step applies them before the scheduler update, while takeDown removes the running scene at the
 * end or on a reset. Both size setters go through updateScale, and the viewport and the two point
 * conversions are worked out afresh from the scale it leaves.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

const Size kDefaultWindowSize(960, 640);

}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes still alive at exit must find it.
    static Director* const director = new Director();
    return *director;
}

Director::Director() {
    reset();
}

void Director::reset() {
    // The scene leaves first, while the old scheduler and action manager still exist for its
    // onExit and cleanup to reach.
    takeDown();
    // takeDown returns early when an ended director was already taken down, so a scene asked for
    // after that is dropped here.
    m_pendingScene.reset();
    if (m_scheduler) {
        m_scheduler->unscheduleEverything();
    }
    if (m_actionManager) {
        m_actionManager->removeAllActions();
    }
    m_scheduler = Scheduler::create();
    m_actionManager = ActionManager::create();
    // The callback captures a plain pointer and does not own the manager, so the old scheduler has
    // to be emptied, as above, before its manager is replaced.
    ActionManager* const manager = m_actionManager.get();
    m_scheduler->scheduleUpdate(manager, Scheduler::kSystemPriority, [manager](float dt) { manager->update(dt); });

    m_windowSize = kDefaultWindowSize;
    m_hasDesignResolution = false;
    m_policy = ResolutionPolicy::ShowAll;
    m_contentScaleFactor = 1;
    updateScale();
    m_animationInterval = 1.0 / 60;
    m_animating = true;
    m_endRequested = false;
    m_takenDown = false;
    m_totalFrames = 0;
    m_elapsedSeconds = 0;
}

// --- sizes ------------------------------------------------------------------

void Director::setWindowSize(Size pixels) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // zero and negative sizes.
    if (!(pixels.width > 0 && pixels.height > 0)) {
        ENGINE_CHECK_FAILED("window size must be positive");
        return;
    }
    m_windowSize = pixels;
    updateScale();
}

void Director::setDesignResolution(Size design, ResolutionPolicy policy) {
    if (!(design.width > 0 && design.height > 0)) {
        ENGINE_CHECK_FAILED("design size must be positive");
        return;
    }
    m_designSize = design;
    m_policy = policy;
    m_hasDesignResolution = true;
    updateScale();
}

void Director::updateScale() {
    if (!m_hasDesignResolution) {
        m_designSize = m_windowSize;
    }
    // The smaller ratio lets both sides fit. A 1000x600 window with a 500x200 design gives min(2,
    // 3) = 2, so the viewport is 1000x400 with 100 pixels left above and below.
    const float scale = std::min(m_windowSize.width / m_designSize.width, m_windowSize.height / m_designSize.height);
    m_scaleX = scale;
    m_scaleY = scale;
}

Size Director::visibleSize() const {
    return m_designSize;
}

Vec2 Director::visibleOrigin() const {
    return {};
}

Rect Director::viewport() const {
    const float width = m_designSize.width * m_scaleX;
    const float height = m_designSize.height * m_scaleY;
    return {(m_windowSize.width - width) / 2, (m_windowSize.height - height) / 2, width, height};
}

Vec2 Director::windowToDesign(Vec2 windowPoint) const {
    const Rect view = viewport();
    // The viewport is centred, so its top margin equals its bottom one and minY serves after the
    // flip too. In the example of updateScale, window y 500 becomes (600 - 500 - 100) / 2 = 0, the
    // bottom of the design area.
    return {(windowPoint.x - view.minX()) / m_scaleX, (m_windowSize.height - windowPoint.y - view.minY()) / m_scaleY};
}

Vec2 Director::designToWindow(Vec2 designPoint) const {
    return designToWindowTransform().apply(designPoint);
}

AffineTransform Director::designToWindowTransform() const {
    const Rect view = viewport();
    return {m_scaleX, 0, 0, -m_scaleY, view.minX(), m_windowSize.height - view.minY()};
}

void Director::setContentScaleFactor(float factor) {
    if (factor > 0) {
        m_contentScaleFactor = factor;
    } else {
        ENGINE_CHECK_FAILED("content scale factor must be positive");
    }
}

// --- frames -----------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) {
        m_animationInterval = seconds;
    } else {
        ENGINE_CHECK_FAILED("animation interval must be positive");
    }
}

void Director::step(float dt) {
    if (m_endRequested) {
        // This runs on each step after the end was asked; m_takenDown makes the repeats do
        // nothing.
        takeDown();
        AutoreleasePool::current().drain();
        return;
    }
    if (!m_animating) {
        AutoreleasePool::current().drain();
        return;
    }
    // A clock that went backwards must not run actions backwards.
    const float frameTime = dt > 0 ? dt : 0.0f;
    applyPendingScene();
    // Held: a callback may reset the director.
    const RefPtr<Scheduler> scheduler = m_scheduler;
    scheduler->update(frameTime);
    AutoreleasePool::current().drain();
    ++m_totalFrames;
    m_elapsedSeconds += frameTime;
}

// --- scenes -----------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (m_runningScene) {
        ENGINE_CHECK_FAILED("a scene is already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENGINE_CHECK_FAILED("null scene");
        return;
    }
    if (scene == m_runningScene.get()) {
        ENGINE_CHECK_FAILED("the scene is already running");
        // The last request wins, so asking for the scene already on stage also cancels a change
        // that was waiting.
        m_pendingScene.reset();
        return;
    }
    m_pendingScene = scene;
}

void Director::applyPendingScene() {
    if (!m_pendingScene) {
        return;
    }
    const RefPtr<Scene> next = m_pendingScene;
    // Cleared before the scene callbacks run, so a change requested from onExit or onEnter stays
    // pending for the next step instead of being wiped here.
    m_pendingScene.reset();
    if (const RefPtr<Scene> old = m_runningScene) {
        old->onExit();
        old->cleanup();
    }
    m_runningScene = next;
    next->onEnter();
}

void Director::takeDown() {
    if (m_takenDown) {
        return;
    }
    m_pendingScene.reset();
    if (const RefPtr<Scene> old = m_runningScene) {
        old->onExit();
        old->cleanup();
        m_runningScene.reset();
    }
    // Latched only once the end was asked; a takedown by a plain reset must not block a later one.
    m_takenDown = m_endRequested;
}

}  // namespace engine
