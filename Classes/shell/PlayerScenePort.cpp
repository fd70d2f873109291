// The map touch layer's port onto the game's map scene, which it gives the
// device's reminders.
#include <string>

#include "fort/scene/BuildReminders.h"
#include "fort/scene/PlayerScene.h"
#include "lumen/world/WorldSceneNode.h"
#include "shell/CtrlMgr.h"
#include "shell/MapScenePort.h"

namespace {

// Gives the map's reminders to the device as notifications, so the map code needs no knowledge of
// CtrlMgr.
class DeviceReminders : public fort::BuildReminders {
public:
    void remindIn(int seconds, const std::string& text) override { CtrlMgr::fireNotification(seconds, text); }
};

class PlayerScenePort : public MapScenePort {
public:
    engine::Node* init(int widthPixels, int heightPixels) override {
        // Static because the map keeps the pointer after this call returns.
        static DeviceReminders device;
        fort::PlayerScene& map = scene();
        map.reminders = &device;
        map.init(widthPixels, heightPixels);
        // Read after init, so the caller gets the layer as init left it.
        return map.worldLayer();
    }
    void releaseWorldNode() override {
        // Without a world layer there is nothing to release, so the call does nothing.
        if (scene().worldLayer()) {
            scene().release();
        }
    }
    void onIdle(int milliseconds) override { scene().onIdle(milliseconds); }
    bool mapTouchEnabled() const override { return scene().mapTouchEnabled; }
    void clearTouchHeld() override { scene().touchHeld = false; }
    void onTouchBegan(int x, int y) override { scene().onTouchBegan(x, y); }
    void onTouchMoved(int dx, int dy) override { scene().onTouchMoved(dx, dy); }
    void onTouchEnded(int dx, int dy) override { scene().onTouchEnded(dx, dy); }
    void chgScaleMode(bool on) override { scene().chgScaleMode(on); }
    float getScale() const override { return scene().getScale(); }
    void setScale(float zoom, engine::Vec2 screenPoint) override { scene().setScale(zoom, screenPoint); }
    void setSpringBack(bool enabled) override {
        // The setting is dropped, not remembered, if the world layer does not exist at that
        // moment.
        if (lumen::WorldSceneNode* const world = scene().worldLayer()) {
            world->setSpringBackEnabled(enabled);
        }
    }

private:
    // Looked up on each call, so the port holds no pointer of its own to the map.
    static fort::PlayerScene& scene() { return fort::PlayerScene::getSingleton(); }
};

}  // namespace

MapScenePort& mapScenePort() {
    // Built on the first call and shared by all callers, who must not delete it.
    static PlayerScenePort port;
    return port;
}
