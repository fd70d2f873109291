#pragma once

#include <map>

#include "engine/scene/Layer.h"
#include "engine/touch/TouchHandlers.h"

class MapScenePort;

// The bottom layer of the main scene: it shows the map scene's world node,
// runs the whole game's frame tick, and turns fingers into map input: one
// finger is a touch on the map (down, moved by an offset, up with the total
// offset), two fingers zoom about their midpoint. Dialogs above it take
// their touches first.
class GameLayer : public engine::Layer, public engine::StandardTouchHandler {
public:
    // Seconds between keep-alive requests, at least.
    static constexpr int kKeepAliveSeconds = 300;

    // Two-phase creation over the game's map scene, or over the given port
    // (not owned; it outlives the layer). Null when init fails.
    static GameLayer* create(MapScenePort* port = nullptr);
    bool init(MapScenePort* port);
    using engine::Layer::init;
    ~GameLayer() override;

    // The frame tick, in this order: glyph-atlas upkeep, one HTTP step, the
    // map scene with the frame time in whole milliseconds, the keep-alive,
    // the newest stored mail.
    void onIdle(float dt);

    // Ignore a touch in progress until it lifts; nothing calls it.
    void onChgScene() { m_ignoreTouch = true; }
    // Forgets every tracked finger (the move to the background).
    void clearTouch();

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

    void onEnter() override;
    void onExit() override;

    struct _TouchNode {
        int id = 0;
        int x = 0;
        int y = 0;
        int startX = 0;
        int startY = 0;
    };
    const std::map<int, _TouchNode>& trackedTouches() const { return m_touches; }

private:
    _TouchNode nodeFor(const engine::Touch& touch) const;
    void beginPinch(const _TouchNode& first, const _TouchNode& second);
    void pinch();
    void sendKeepAlive();

    MapScenePort* m_map = nullptr;
    // The part of a millisecond the frames have not handed to the map yet.
    double m_pendingMs = 0;
    float m_pinchStartDistance = 0;
    float m_pinchStartScale = 1;
    std::map<int, _TouchNode> m_touches;
    bool m_ignoreTouch = false;
};
