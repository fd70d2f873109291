/*
 * Brings the map scene up and connects it to the engine. MapStandIn::start loads the tables and
 * sheets, initializes the PlayerScene singleton, and hangs its world layer under a touch layer
 * inside the scene that the director runs. From then on the touch layer passes one finger to
 * PlayerScene, frame drives its clock, and describe reads it. These pieces share no state of their
 * own; they meet in the singletons, so start has to come first.
 */
#include "host/MapStandIn.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchLayer.h"
#include "fort/building/Building.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/world/WorldSceneNode.h"

namespace host {

namespace {

// One finger on the map: down, then offsets from where it went down.
class MapTouchStandIn : public engine::TouchLayer {
public:
    static MapTouchStandIn* create() { return engine::createInitialized<MapTouchStandIn>(); }

    bool init() override {
        if (!TouchLayer::init()) {
            return false;
        }
        setTouchEnabled(true);
        setSwallowsTouches(false);
        return true;
    }

    bool touchBegan(const engine::Touch& touch) override {
        fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
        if (!scene.mapTouchEnabled) {
            return false;
        }
        const engine::Vec2 at = touch.location();
        scene.onTouchBegan(static_cast<int>(at.x), static_cast<int>(at.y));
        return true;
    }

    void touchMoved(const engine::Touch& touch) override {
        // The offset is counted from where the finger went down, not from the previous move: down
        // at (100, 100) and now at (130, 90) gives (30, -10). The casts drop fractions toward
        // zero.
        const engine::Vec2 offset = touch.location() - touch.startLocation();
        fort::PlayerScene::getSingleton().onTouchMoved(static_cast<int>(offset.x), static_cast<int>(offset.y));
    }

    void touchEnded(const engine::Touch& touch) override {
        const engine::Vec2 offset = touch.location() - touch.startLocation();
        fort::PlayerScene::getSingleton().onTouchEnded(static_cast<int>(offset.x), static_cast<int>(offset.y));
    }

    // A cancelled touch ends like a lifted one, so the scene that was told of a finger going down
    // also hears that it is gone.
    void touchCancelled(const engine::Touch& touch) override { touchEnded(touch); }
};

}  // namespace

void MapStandIn::start(int width, int height) {
    engine::Director& director = engine::Director::instance();
    // A director that already has a window size keeps it along with its design resolution; the
    // given size is used only when either side is still below one.
    if (director.windowSize().width < 1 || director.windowSize().height < 1) {
        director.setWindowSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        director.setDesignResolution(engine::Size(960, 640), engine::ResolutionPolicy::ShowAll);
    }
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    images.load("imgmgr.csv");
    lumen::AniObjMgr::getSingleton().load("aniobj.csv");
    images.addSpriteFrames("building001");
    images.addSpriteFrames("scenemov001");
    images.addSpriteFrames("scene");

    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    scene.init(width, height);
    // The test captures nothing and fetches the singleton at each call, so it does not depend on
    // anything local to this method.
    fort::HttpClient::getSingleton().setSceneReadyTest([] { return fort::PlayerScene::getSingleton().isSceneReady(); });

    engine::Scene* main = engine::Scene::create();
    MapTouchStandIn* layer = MapTouchStandIn::create();
    layer->addChild(scene.worldLayer());
    main->addChild(layer);
    director.runWithScene(main);
}

void MapStandIn::frame(int frameMs) {
    fort::PlayerScene::getSingleton().onIdle(frameMs);
}

std::string MapStandIn::describe() {
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    // std::to_string writes six decimals, and the first four characters are kept: a zoom of 1.25
    // becomes "1.250000" and prints as "1.25".
    std::string line = "scene     " + std::to_string(scene.getBuildings().size()) + " buildings, zoom " +
                       std::to_string(scene.getScale()).substr(0, 4);
    if (const fort::Building* current = scene.curBuilding) {
        line += ", current " + std::to_string(current->buildingId) + " at (" + std::to_string(current->getLogicX()) +
                ", " + std::to_string(current->getLogicY()) + ")";
    }
    return line + "\n";
}

}  // namespace host
