#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;
class Scene;
class Scheduler;

// How the design area is fitted into the window.
enum class ResolutionPolicy {
    // The whole design area is shown, as large as fits, centred; the rest of
    // the window stays empty.
    ShowAll,
};

// The one director of the process: the window and design sizes, the running
// scene and the frame step. Nothing here sleeps or reads a clock: the host
// (or a test) calls `step` with the frame time.
//
// One `step(dt)`, in this order:
//   1. when `end` was asked, the scene is taken down and nothing else happens;
//   2. a pending scene change: the old scene gets onExit and cleanup and is
//      released, the new one becomes the running scene and gets onEnter;
//   3. the scheduler's update with dt multiplied by its time scale, which
//      runs, in order,
//      a. the action managers (per-frame callbacks at the system priority:
//         the director's own manager is the first of them),
//      b. the other per-frame callbacks by priority (services that deliver on
//         the main thread, such as network completions, schedule themselves
//         here),
//      c. the interval timers and one-shot delays;
//   4. the drain of the current autorelease pool;
//   5. the frame count and the elapsed (unscaled) time move on.
// While the animation is stopped, a step only drains the pool.
//
// Window coordinates are pixels with the origin at the top left and y down,
// as touches report them; design coordinates have the origin at the bottom
// left of the design area and y up, as the scene uses them.
class Director {
public:
    static Director& instance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Back to the start state: no scene, empty scheduler and action manager
    // (new ones), default sizes and interval, animating, not ended.
    void reset();

    Scheduler* scheduler() const { return m_scheduler.get(); }
    ActionManager* actionManager() const { return m_actionManager.get(); }

    // --- sizes --------------------------------------------------------------
    void setWindowSize(Size pixels);
    Size windowSize() const { return m_windowSize; }
    // Without a design resolution the design size is the window size.
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designSize() const { return m_designSize; }
    ResolutionPolicy resolutionPolicy() const { return m_policy; }
    // Window pixels per design unit.
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    // The part of the design area that the window shows, in design units.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Where the design area lies in the window, in window pixels (top left origin).
    Rect viewport() const;
    Vec2 windowToDesign(Vec2 windowPoint) const;
    Vec2 designToWindow(Vec2 designPoint) const;
    // designToWindow as a transform, for the renderer.
    AffineTransform designToWindowTransform() const;

    // Pixels per point of artwork; bookkeeping for the resource code.
    float contentScaleFactor() const { return m_contentScaleFactor; }
    void setContentScaleFactor(float factor);

    // --- frames -------------------------------------------------------------
    // The intended seconds between frames; the host paces its steps by it.
    double animationInterval() const { return m_animationInterval; }
    void setAnimationInterval(double seconds);
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Asks for the end of the program: the next step takes the scene down.
    void end() { m_endRequested = true; }
    bool hasEnded() const { return m_endRequested; }

    std::uint64_t totalFrames() const { return m_totalFrames; }
    double elapsedSeconds() const { return m_elapsedSeconds; }

    void step(float dt);

    // --- scenes -------------------------------------------------------------
    // Both take effect at the start of the next step; the last one asked wins.
    // runWithScene is for the first scene; with one running it replaces it.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Null until the first step after runWithScene.
    Scene* runningScene() const { return m_runningScene.get(); }
    Scene* pendingScene() const { return m_pendingScene.get(); }

private:
    Director();
    ~Director() = default;

    void applyPendingScene();
    void takeDown();
    void updateScale();

    RefPtr<Scheduler> m_scheduler;
    RefPtr<ActionManager> m_actionManager;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_pendingScene;

    Size m_windowSize;
    Size m_designSize;
    bool m_hasDesignResolution = false;
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_contentScaleFactor = 1;

    double m_animationInterval = 1.0 / 60;
    bool m_animating = true;
    bool m_endRequested = false;
    bool m_takenDown = false;
    std::uint64_t m_totalFrames = 0;
    double m_elapsedSeconds = 0;
};

}  // namespace engine
