// TEMPORARY stand-ins for parts of other subsystems that have not landed;
// see PendingNeighbours.h. Each logs once that it stands in.
#include "shell/PendingNeighbours.h"

#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "shell/BootScene.h"
#include "shell/GameLayer.h"
#include "shell/MapScenePort.h"

namespace {

void standIn(const char* what) {
    static std::set<std::string> said;
    if (said.insert(what).second) {
        engine::logInfo("%s: not built yet", what);
    }
}

// A map scene that has no map yet.
class NoMap : public MapScenePort {
public:
    engine::Node* init(int, int) override {
        standIn("map scene");
        return nullptr;
    }
    void releaseWorldNode() override {}
    void onIdle(int) override {}
    bool mapTouchEnabled() const override { return true; }
    void clearTouchHeld() override {}
    void onTouchBegan(int, int) override {}
    void onTouchMoved(int, int) override {}
    void onTouchEnded(int, int) override {}
    void chgScaleMode(bool) override {}
    float getScale() const override { return 1.0f; }
    void setScale(float, engine::Vec2) override {}
    void setSpringBack(bool) override {}
};

}  // namespace

MapScenePort& mapScenePort() {
    static NoMap map;
    return map;
}

namespace pending {

void loadDefenceStages() {
    standIn("defence-stage table");
}

void recreateTroopHousingSoldiers() {
    standIn("troop-housing soldiers");
}

void showMainScene() {
    standIn("dialog host");
    engine::Scene* const scene = engine::Scene::create();
    if (GameLayer* const layer = GameLayer::create()) {
        scene->addChild(layer);
    }
    BootScene::runScene(scene);
}

void showOldMessages() {}

}  // namespace pending
