/*
 * Puts a ChgScene splash into a layer and runs that layer in a scene of its own. show makes the
 * scene and create goes through init, which loads the sheet, adds the splash and switches map
 * input off.
 */
#include "shell/ChgSceneLayer.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "fort/scene/PlayerScene.h"
#include "lumen/image/ImgMgr.h"
#include "shell/BootScene.h"
#include "shell/ChgScene.h"

void ChgSceneLayer::show(int mode) {
    engine::Scene* const scene = engine::Scene::create();
    if (ChgSceneLayer* const layer = create(mode)) {
        scene->addChild(layer);
    } else {
        engine::logWarning("scene-change layer (mode %d) could not be made", mode);
    }
    // The new scene runs even when the layer could not be made; it is then empty.
    BootScene::runScene(scene);
}

ChgSceneLayer* ChgSceneLayer::create(int mode) {
    return engine::createInitialized<ChgSceneLayer>(mode);
}

ChgSceneLayer::~ChgSceneLayer() = default;

bool ChgSceneLayer::init(int mode) {
    if (!engine::Layer::init()) {
        return false;
    }
    // The sheet has to be loaded before the splash is made, because ChgScene looks up its frames
    // by name during init.
    lumen::ImgMgr::getSingleton().addSpriteFrames("chgscene");
    m_splash = ChgScene::create(mode);
    if (m_splash) {
        m_splash->setPosition(0, 0);
        addChild(m_splash.get(), 1);
    } else {
        engine::logWarning("scene-change layer: the splash could not be made");
    }
    // Happens with or without a splash, since a failed splash does not fail the layer.
    fort::PlayerScene::getSingleton().mapTouchEnabled = false;
    return true;
}

ChgScene* ChgSceneLayer::splash() const {
    return m_splash.get();
}
