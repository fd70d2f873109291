#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// What the map touch layer drives of the map scene: its start and frame
// tick, and one- and two-finger input. The game's port forwards to
// fort::PlayerScene (mapScenePort); tests give a recording one.
class MapScenePort {
public:
    virtual ~MapScenePort() = default;

    // Builds the map for a window of that many pixels; its world node, which
    // the layer shows, or null.
    virtual engine::Node* init(int widthPixels, int heightPixels) = 0;
    // The layer goes: the scene lets its world node go, so the next init
    // builds a new one.
    virtual void releaseWorldNode() = 0;
    // The scene's tick with the frame time in whole milliseconds.
    virtual void onIdle(int milliseconds) = 0;

    // Touches reach the map (dialogs switch this off).
    virtual bool mapTouchEnabled() const = 0;
    virtual void clearTouchHeld() = 0;
    // One finger: down at a point of the window (origin bottom left), then
    // its offset from that point.
    virtual void onTouchBegan(int x, int y) = 0;
    virtual void onTouchMoved(int dx, int dy) = 0;
    virtual void onTouchEnded(int dx, int dy) = 0;
    // Two fingers.
    virtual void chgScaleMode(bool on) = 0;
    virtual float getScale() const = 0;
    virtual void setScale(float zoom, engine::Vec2 screenPoint) = 0;
    // The world layer's spring-back to zoom 1.0.
    virtual void setSpringBack(bool enabled) = 0;
};

// The game's map scene.
MapScenePort& mapScenePort();
