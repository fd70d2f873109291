/*
 * Forwards the platform shell's events to process-wide singletons: the director, the audio engine,
 * the player state and the boot scene. The class keeps no state of its own. Launch and resize
 * share one helper that works out the design size from the director's current window size, and the
 * background and foreground handlers mirror each other, pausing and resuming the boot scene,
 * animation and music.
 */
#include "shell/GameApp.h"

#include "CAppPlatform.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "shell/BootScene.h"
#include "shell/CtrlMgr.h"
#include "shell/DesignSize.h"
#include "shell/DialogHooks.h"

namespace {

// Reads the window size back from the director, so that size has to be set before this is called.
void applyDesignSize(engine::Director& director) {
    director.setDesignResolution(designSizeFor(director.windowSize()), engine::ResolutionPolicy::ShowAll);
}

}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() {
    engine::AudioEngine::instance().end();
}

bool GameApp::onLaunch() {
    engine::Director& director = engine::Director::instance();
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.m_uiScale = 1.0f;
    // The boot scene's boxes (116, 125, 131) open the message box too.
    dialog_hooks::install();
    // A drawing context made anew: the glyph atlas renders its characters again.
    engine::Renderer::setContextRestoredHandler([] { lumen::MapFont2Mgr::getSingleton().reload(); });
    state.onResume();
    fort::HttpClient::getSingleton().setPlatformUserIdSource([] { return CAppPlatform::getZOLTUserID(); });
    applyDesignSize(director);
    director.setAnimationInterval(1.0 / 60);
    BootScene::runScene(BootScene::scene());
    return true;
}

void GameApp::onEnterBackground() {
    BootScene::pause();
    engine::Director::instance().stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
}

void GameApp::onEnterForeground() {
    CtrlMgr::cancelAllNotifications();
    BootScene::show();
    fort::LogicInfo::getSingleton().onResume();
    engine::Director::instance().startAnimation();
    engine::AudioEngine::instance().resumeBackgroundMusic();
}

void GameApp::onQuit() {
    fort::LogicInfo::getSingleton().onQuit();
}

void GameApp::onResize(int widthPixels, int heightPixels) {
    engine::Director& director = engine::Director::instance();
    // Each side is raised to at least 1 pixel, so a window reported as 0 x 0 is stored as 1 x 1
    // and the design size is not worked out from a zero side.
    director.setWindowSize(engine::Size(widthPixels < 1 ? 1 : widthPixels, heightPixels < 1 ? 1 : heightPixels));
    applyDesignSize(director);
}
