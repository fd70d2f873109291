// The background and foreground rules of the boot scene.
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "shell/BootScene.h"

void BootScene::pause() {
    fort::LogicInfo::getSingleton().onPause();
}

void BootScene::show() {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    if (!state.m_wasInBackground) {
        return;
    }
    const bool active = state.m_gameMode != fort::LogicInfo::kModeWaiting;
    if (active && fort::LogicInfo::nowSeconds() - state.m_pauseTime <= kShortAbsenceSeconds) {
        state.onInitTroophousingSoldier();
        return;
    }
    showEx();
}

void BootScene::showEx() {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.m_pauseTime = 0;
    // The old boot scene must not outlive the reset in the client's holder.
    fort::HttpClient::getSingleton().onBootSceneRelease();
    state.resetAll();
    engine::logInfo("boot scene: full reload");
    engine::Scene* const scene = engine::Scene::create();
    if (BootScene* const boot = create()) {
        scene->addChild(boot);
    }
    runScene(scene);
}
