// The scene-change splash in the dialog host: held by a counted reference
// from its open until its server-message listener is released, because it
// closes itself from inside its own message handler.

#include "engine/base/Log.h"
#include "fort/hub/NetListenerMgr.h"
#include "lumen/image/ImgMgr.h"
#include "shell/ChgScene.h"
#include "shell/GameWorld.h"
#include "fort/scene/PlayerScene.h"

namespace {

constexpr const char* kSheet = "chgscene";
constexpr int kSplashZ = 1;

}  // namespace

void GameWorld::showChgScene(int mode) {
    if (chgScene) {
        return;
    }
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    images.addSpriteFrames(kSheet);
    ChgScene* const splash = ChgScene::create(mode);
    if (!splash) {
        engine::logWarning("scene-change splash (mode %d) could not be made; the change goes on without it", mode);
        images.removeRes(kSheet);
        return;
    }
    splash->setFuncOnRelease(this, &GameWorld::onReleaseChgScene);
    splash->setPosition(0, 0);
    m_chgScene = splash;
    m_chgSceneCell = splash;
    addChild(splash, kSplashZ);
    applyMapInput(MapInput::Off);
    engine::logInfo("dialog ChgScene opened");
}

void GameWorld::hideChgScene() {
    // Closed once already in this delivery (the splash's own message, then
    // its finish): only map input is left to set.
    if (ChgScene* const splash = chgScene.get(); splash && splash->parent() == this) {
        splash->clearModalForm();
        removeChild(splash, true);
        fort::NetListenerMgr::getSingleton().removeListener(splash);
        lumen::ImgMgr::getSingleton().removeRes(kSheet);
        engine::logInfo("dialog ChgScene closed");
    }
    applyMapInput(MapInput::On);
}

void GameWorld::onReleaseChgScene() {
    m_chgSceneCell.reset();
    m_chgScene.reset();
}
