// The map scene as a whole: the one instance, building it, tearing it down,
// and the transforms between tiles and world points.
#include "fort/scene/PlayerScene.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "fort/building/Building.h"
#include "fort/card/CardMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/SelectBuildingListener.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/SceneResMgr.h"
#include "fort/skill/SkillMgr.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/task/ActivityMgr.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

// The world layer: margins and the world's size in world points.
constexpr float kWorldMarginX = 262;
constexpr float kWorldMarginY = 459;
constexpr float kWorldWidth = 5120;
constexpr float kWorldHeight = 4096;

// Depths on the world layer.
constexpr int kGroundLayerZ = 1;
constexpr int kMarkerZ = 4;
constexpr int kPlacementZ = 5100;
constexpr int kEffectLayerZ = 5201;

// One tile's picture box at zoom 1, and the grid's top corner.
constexpr float kTileWidth = 56;
constexpr float kTileHeight = 42;
constexpr float kTopX = 2324;
constexpr float kTopY = 3486;

// The zoom the own base opens at.
constexpr float kStartScale = 0.6f;

PlayerScene*& instanceSlot() {
    static PlayerScene* instance = nullptr;
    return instance;
}

// Made right after the first scene, so it goes before the singletons the
// scene's constructor touched, which its teardown still calls.
struct ReleaseAtExit {
    ~ReleaseAtExit() { PlayerScene::destroySingleton(); }
};

bool onGrid(float x, float y) {
    return x >= 0 && y >= 0 && x < PlayerScene::kGridSize && y < PlayerScene::kGridSize;
}

// A batch node over a loaded sheet; a plain node when the sheet is not
// loaded, so that the scene still stands (its pictures then draw as
// placeholders of their own).
engine::Node* makeLayer(const char* sheet) {
    if (engine::SpriteBatchNode* batch = lumen::ImgMgr::getSingleton().addBatchNode(sheet)) {
        return batch;
    }
    engine::logWarning("map scene: sheet %s is not loaded; its layer is a plain node", sheet);
    return engine::Node::create();
}

engine::Sprite* loadHidden(const std::string& name, engine::Vec2 anchor) {
    engine::Sprite* sprite = lumen::ImgMgr::getSingleton().loadImg(name);
    if (!sprite) {
        return nullptr;
    }
    sprite->setAnchorPoint(anchor);
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

engine::Image PlayerScene::diamondMask() {
    const int width = static_cast<int>(kTileWidth);
    const int height = static_cast<int>(kTileHeight);
    engine::Image mask = *engine::Image::create(width, height);
    const float cx = kTileWidth / 2;
    const float cy = kTileHeight / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel centres inside the diamond through the four edge midpoints.
            const float dx = std::fabs(static_cast<float>(x) + 0.5f - cx) / cx;
            const float dy = std::fabs(static_cast<float>(y) + 0.5f - cy) / cy;
            if (dx + dy <= 1.0f) {
                mask.setPixel(x, y, engine::Color4B(255, 255, 255, 255));
            }
        }
    }
    return mask;
}

void PlayerScene::setTileMask(engine::Image mask) {
    m_tileMask = std::move(mask);
}

PlayerScene& PlayerScene::getSingleton() {
    PlayerScene*& slot = instanceSlot();
    if (!slot) {
        slot = new PlayerScene();
        static ReleaseAtExit releaseAtExit;
        (void)releaseAtExit;
    }
    return *slot;
}

void PlayerScene::destroySingleton() {
    delete std::exchange(instanceSlot(), nullptr);
}

PlayerScene::PlayerScene() : m_areaSprites(kGridSize * kGridSize) {
    // What the teardown calls exists before the scene, so it outlives it.
    LogicInfo::getSingleton();
    lumen::AniObjMgr::getSingleton();
    lumen::ImgMgr::getSingleton();
    GuideMgr::getSingleton();
    SceneResMgr::getSingleton();
}

PlayerScene::~PlayerScene() {
    LogicInfo& state = LogicInfo::getSingleton();
    if (state.m_buildingSelection == this) {
        state.m_buildingSelection = nullptr;
    }
    if (state.m_constructionScene == this) {
        state.m_constructionScene = nullptr;
    }
    if (state.m_armyScene == this) {
        state.m_armyScene = nullptr;
    }
    for (SelectBuildingListener* listener : m_selectListeners) {
        if (listener) {
            listener->setForget(nullptr);
        }
    }
    clearScene();
    release();
}

// ----- transforms -------------------------------------------------------------

float PlayerScene::countSceneX(float x, float y) {
    if (!onGrid(x, y)) {
        return 0.0f;
    }
    return kTopX + kTileWidth / 2 * y - kTileWidth / 2 * x;
}

float PlayerScene::countSceneY(float x, float y) {
    if (!onGrid(x, y)) {
        return 0.0f;
    }
    return kTopY - kTileHeight / 2 * y - kTileHeight / 2 * x;
}

bool PlayerScene::countTilePos(engine::Vec2& out, int px, int py) {
    const float u = static_cast<float>(px) / kTileWidth;
    const float v = static_cast<float>(py) / kTileHeight;
    // Touches just outside the grid snap onto its edge rows.
    const auto snap = [](float raw) {
        int tile = static_cast<int>(raw);
        if (tile >= -8 && tile <= -1) {
            tile = 0;
        } else if (tile >= kGridSize && tile <= kGridSize + 8) {
            tile = kGridSize - 1;
        }
        return tile;
    };
    const int y = snap(u + (kGridSize - v) - kGridSize / 2);
    const int x = snap((kGridSize - v) - u + kGridSize / 2);
    out = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    return x >= 0 && x < kGridSize && y >= 0 && y < kGridSize;
}

bool PlayerScene::countLogicPt(engine::Vec2& out, int px, int py) const {
    const int right = static_cast<int>(countSceneX(0, kGridSize - 1)) + static_cast<int>(kTileWidth);
    const int top = static_cast<int>(countSceneY(0, 0)) + static_cast<int>(kTileHeight);
    if (px < 0 || py < 0 || px >= right || py >= top) {
        return false;
    }
    for (int y = 0; y < kGridSize; ++y) {
        for (int x = 0; x < kGridSize; ++x) {
            const int l = static_cast<int>(countSceneX(x, y));
            const int m = static_cast<int>(countSceneY(x, y));
            if (px >= l && px < l + kTileWidth && py >= m && py < m + kTileHeight &&
                isInTile(px - l, m - py + static_cast<int>(kTileHeight) - 1)) {
                out = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
                return true;
            }
        }
    }
    return false;
}

bool PlayerScene::isInTile(int ix, int iy) const {
    if (!m_tileMask.contains(ix, iy)) {
        return false;
    }
    return m_tileMask.pixel(ix, iy).a == 255;
}

// ----- building the scene -------------------------------------------------------

void PlayerScene::init(int screenWidth, int screenHeight) {
    if (m_initialised && m_worldLayer && !m_buildings.empty()) {
        return;
    }
    if (m_initialised) {
        // A full reload: the world layer went with the old main scene, or the
        // base was cleared. Start again from nothing.
        engine::logInfo("map scene: built again (world layer %s, %zu buildings)",
                        m_worldLayer ? "kept" : "gone", m_buildings.size());
        clearScene();
        release();
        m_initialised = false;
    }
    // The tables the scene's objects read, loaded in this order.
    BuildingMgr::getSingleton();
    lumen::ImgMgr::getSingleton();
    SoundMgr::getSingleton();
    GuideMgr::getSingleton();
    CardMgr::getSingleton();
    SkillMgr::getSingleton();
    ActivityMgr::getSingleton();

    if (m_astar.logicMap.getWidth() == 0) {
        m_astar.initMaps(kGridSize, kGridSize);
        m_noDeployMap.init(kGridSize, kGridSize);
    }
    m_screenWidth = screenWidth;
    m_screenHeight = screenHeight;
    // The tile's own diamond: the project draws no picking mask of its own.
    m_tileMask = diamondMask();
    buildLayers();

    LogicInfo& state = LogicInfo::getSingleton();
    state.m_buildingSelection = this;
    state.m_constructionScene = this;
    state.m_armyScene = this;
    // The sheets a building's row names load through the scene's counted loader
    // (a wall's pieces come from a sheet of its own).
    BuildingMgr::setSheetLoader([](const std::string& sheet) { SceneResMgr::getSingleton().loadRes(sheet); });
    // Building and move requests wait while a base is being built into the scene.
    HttpClient::getSingleton().setSceneReadyTest([] { return PlayerScene::getSingleton().isSceneReady(); });
    buildOwnBase();
    m_sceneReady = true;
    onRefurbishLogicMap(false);
    state.onInitTroophousingSoldier();
    initOtherPerson();
    setScale(kStartScale, engine::Vec2(0, 0));
    centerOfTownhall();
    // The base's pictures and the ground under the camera, before the first frame wants them.
    SceneResMgr::getSingleton().decodeAhead();
    m_background.decodeShown();
    m_initialised = true;
    m_astar.rebuildMapArea();
    state.onSceneInit_Guide();
    GuideMgr::getSingleton().init();
}

void PlayerScene::buildLayers() {
    // The scene's own pictures: move arrows, placement tiles (the ground loads its own).
    lumen::ImgMgr::getSingleton().addSpriteFrames("scene");
    m_groundLayer = makeLayer("building001");
    m_groundLayer->setPosition(0, 0);
    m_effectLayer = makeLayer("scenemov001");
    m_effectLayer->setPosition(0, 0);

    m_worldLayer = lumen::WorldSceneNode::create(kWorldMarginX, kWorldMarginY, kWorldWidth, kWorldHeight);
    m_background.init(*this);
    m_worldLayer->addChild(m_groundLayer.get(), kGroundLayerZ);
    m_worldLayer->addChild(m_effectLayer.get(), kEffectLayerZ);
    lumen::registerSceneNumaddFont(lumen::FontMgr::getSingleton());

    char name[32];
    for (int i = 0; i < static_cast<int>(m_moveArrows.size()); ++i) {
        std::snprintf(name, sizeof name, "arrow_%d", i + 1);
        m_moveArrows[i] = loadHidden(name, engine::Vec2(0.5f, 0.5f));
        if (m_moveArrows[i]) {
            m_worldLayer->addChild(m_moveArrows[i].get(), kMarkerZ);
        }
    }
    m_selectionMarker = engine::Node::create();
    m_selectionMarker->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_selectionMarker->setVisible(false);
    m_worldLayer->addChild(m_selectionMarker.get(), kMarkerZ);

    m_placementTiles.clear();
    for (int i = 1; i <= 5; ++i) {
        std::snprintf(name, sizeof name, "red_tile_%d", i);
        engine::Sprite* tile = loadHidden(name, engine::Vec2(0, 0));
        if (tile) {
            tile->setScale(2.0f);
            m_worldLayer->addChild(tile, kPlacementZ);
        }
        m_placementTiles.emplace_back(tile);
    }
    for (engine::RefPtr<engine::Sprite>& slot : m_areaSprites) {
        slot.reset();
    }
    hideArrow();
    hideBuildUI();
}

void PlayerScene::buildOwnBase() {
    addRecordsToScene(LogicInfo::getSingleton().m_myBuildings, true);
}

void PlayerScene::release() {
    for (engine::RefPtr<engine::Sprite>& arrow : m_moveArrows) {
        if (arrow) {
            arrow->removeFromParent();
        }
        arrow.reset();
    }
    m_selectionAni.reset();
    if (m_selectionMarker) {
        lumen::AniObjMgr::getSingleton().releaseAllAni(m_selectionMarker.get());
        m_selectionMarker->removeFromParent();
        m_selectionMarker.reset();
    }
    for (engine::RefPtr<engine::Sprite>& tile : m_placementTiles) {
        if (tile) {
            tile->removeFromParent();
        }
    }
    m_placementTiles.clear();
    for (engine::RefPtr<engine::Sprite>& tile : m_wallLineTiles) {
        if (tile) {
            tile->removeFromParent();
        }
    }
    m_wallLineTiles.clear();
    if (m_worldLayer) {
        m_worldLayer->removeFromParent();
        m_worldLayer.reset();
    }
}

}  // namespace fort
