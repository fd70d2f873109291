// The scene-change splash in the dialog host: held by a counted reference
// from its open until its server-message listener is released, because it
// closes itself from inside its own message handler.

#include "engine/base/Log.h"
#include "lumen/image/ImgMgr.h"
#include "shell/GameWorld.h"
#include "fort/scene/PlayerScene.h"

void GameWorld::showChgScene(int mode) {
    if (chgScene) {
        return;
    }
    // The splash comes with the app shell's scene flow.
    engine::logInfo("ChgScene (mode %d): not built yet", mode);
}

void GameWorld::hideChgScene() {
    if (UIForm* const splash = m_chgSceneCell.get()) {
        splash->clearModalForm();
        removeChild(splash, true);
        lumen::ImgMgr::getSingleton().removeRes("chgscene");
    }
    }

void GameWorld::onReleaseChgScene() {
    if (m_chgScene) {
        m_chgScene.reset();
        m_chgSceneCell.reset();
    }
}
