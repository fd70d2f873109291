/*
 * Loads tables and pictures behind a loading dialog, gets the player registered or logged in, then
 * switches to the game world. init loads the first sheets and queues the others; continueInit
 * starts that queue and the repeated onIdle that drives it. onAsyncLoad reports progress and, once
 * the queue is done, chooses between registering, a waiting journal and a login. onProc waits for
 * "initok" and schedules the switch. Progress, loading text and notices pass through the shared
 * fort::LogicInfo.
 */
#include "shell/BootScene.h"

#include <json/value.h>

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "fort/battle/DefenceStageMgr.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/net/ReplyMessages.h"
#include "fort/state/LogicInfo.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/KeyWordMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "shell/GameWorld.h"
#include "shell/LoadingUI.h"

namespace {

// The loading screen's own sheets, loaded at once.
constexpr const char* kLoadingSheets[] = {"helloworld", "ui_loading_img", "ui_loading_logo", "font"};
// Loaded in stages behind the loading screen.
constexpr const char* kStagedSheets[] = {"scene", "building001", "scenemov001", "mainui", "barrack", "bperson"};

constexpr float kStagedShare = 0.7f;   // of the bar, for the staged sheets
constexpr float kJournalShare = 0.8f;  // once a journal waits

}  // namespace

engine::Scene* BootScene::scene() {
    engine::Scene* const scene = engine::Scene::create();
    if (BootScene* const layer = create()) {
        scene->addChild(layer);
    } else {
        engine::logError("boot scene: it could not be made; the scene stays empty");
    }
    return scene;
}

BootScene* BootScene::create() {
    return engine::createInitialized<BootScene>();
}

void BootScene::runScene(engine::Scene* scene) {
    engine::Director& director = engine::Director::instance();
    // runWithScene is for the director's first scene; when one is already running it has to be
    // replaced instead.
    if (director.runningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
}

BootScene::~BootScene() = default;

bool BootScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    images.load(lumen::ImgMgr::kFileName);
    fort::DefenceStageMgr::getSingleton();  // its first use loads the table
    fort::LogicInfo::getSingleton().m_loadingText = lumen::ViewStringMgr::getSingleton().getValue("zryxz");
    lumen::AniObjMgr::getSingleton().load(lumen::AniObjMgr::kFileName);
    lumen::ViewStringMgr::getSingleton().load("viewstring.csv");
    lumen::KeyWordMgr::getSingleton().load("keyword.csv");
    for (const char* const sheet : kLoadingSheets) {
        images.addSpriteFrames(sheet);
    }
    // Only queued here; loading begins with startAsyncLoad in continueInit. The sheets above are
    // loaded directly because the splash and the dialog are made before that.
    for (const char* const sheet : kStagedSheets) {
        images.addAsyncImg(sheet);
    }
    lumen::registerSceneNormalFont(lumen::FontMgr::getSingleton());
    continueInit();
    return true;
}

void BootScene::continueInit() {
    // Without the splash picture the boot goes on over a black screen.
    addSplash();
    showLoadingUI();
    fort::HttpClient& client = fort::HttpClient::getSingleton();
    // Hooked up before the client is given this scene, so that it is told when the scene is
    // released and need not keep a pointer to a dead one.
    setFuncOnRelease(&client, &fort::HttpClient::onBootSceneRelease);
    client.setBootScene(this);
    // Listening starts before the loading, whose end sends the registration or login: the "initok"
    // that follows must find this scene registered.
    fort::NetListenerMgr::getSingleton().addListener(this);
    lumen::ImgMgr::getSingleton().startAsyncLoad(this, &BootScene::onAsyncLoad);
    schedule("onIdle", [this](float dt) { onIdle(dt); });
}

void BootScene::addSplash() {
    engine::Sprite* const splash = lumen::ImgMgr::getSingleton().loadImg("helloworld");
    if (!splash) {
        engine::logWarning("boot scene: no splash picture \"helloworld\"; the loading goes on without it");
        return;
    }
    const engine::Size window = engine::Director::instance().windowSize();
    const engine::Size design = engine::Director::instance().designSize();
    splash->setPosition(design.width / 2, design.height / 2);
    // The larger ratio makes a 1136 x 640 picture cover the window, cutting off what sticks out. A
    // window of 1024 x 768 gives 0.90 and 1.2, so 1.2 is used.
    splash->setScale(std::max(window.width / 1136.0f, window.height / 640.0f));
    addChild(splash, 0);
}

void BootScene::showLoadingUI() {
    LoadingUI* const dialog = LoadingUI::create();
    if (!dialog) {
        engine::logWarning("boot scene: the loading dialog could not be made");
        return;
    }
    m_loadingUI = dialog;
    addChild(dialog, 1);
}

void BootScene::hideLoadingUI() {
    if (LoadingUI* const dialog = m_loadingUI.get()) {
        dialog->removeFromParent(true);
    }
    m_loadingUI.reset();
}

void BootScene::onAsyncLoad() {
    const lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    // An empty queue counts as complete, which also avoids dividing by zero. With 3 of 6 loaded
    // the ratio is 0.5 and the bar stands at 0.35.
    const float ratio = images.queueLength() > 0
                            ? static_cast<float>(images.loadedCount()) / static_cast<float>(images.queueLength())
                            : 1.0f;
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.onNotifyLoading(ratio * kStagedShare);
    if (images.loadedCount() < images.queueLength()) {
        return;
    }
    fort::HttpClient& client = fort::HttpClient::getSingleton();
    // Reached once the queue is done. A local id of 0 means no account yet, so one is registered.
    // A waiting journal moves the bar to 0.8 and no login is sent from here; without a journal the
    // login goes out at once.
    if (state.m_localUID == 0) {
        client.reg();
    } else if (client.load()) {
        state.onNotifyLoading(ratio * kJournalShare);
    } else {
        client.login();
    }
}

void BootScene::onIdle(float dt) {
    lumen::MapFont2Mgr::getSingleton().onIdel(dt);
    fort::HttpClient::getSingleton().onIdle();
    lumen::ImgMgr::getSingleton().onIdle_Load(dt);
    const std::string& loadingText = fort::LogicInfo::getSingleton().m_loadingText;
    // The dialog is touched only when the text changes. The shown text is recorded only while a
    // dialog exists, so a change without one is not taken as shown.
    if (LoadingUI* const dialog = m_loadingUI.get(); dialog && m_shownLoadingText != loadingText) {
        m_shownLoadingText = loadingText;
        dialog->refreshLoadingState(m_shownLoadingText);
    }
    showQueuedNotice();
}

void BootScene::showQueuedNotice() {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    if (state.m_msgBoxOpen || state.m_errorTexts.empty()) {
        return;
    }
    // Copied before pop_back destroys the entry. The newest notice comes first: with A and then B
    // queued, B is shown, and A waits until no box is open.
    const std::string text = state.m_errorTexts.back().msg;
    state.m_errorTexts.pop_back();
    fort::showMessageBox(kNoticeBoxType, text, -1);
}

bool BootScene::onProc(const Json::Value& message) {
    // The type is tested first because a JSON value that is not an object, such as a number or an
    // array, cannot be indexed by name.
    if (!message.isObject() || fort::messageText(message["cid"]) != "initok") {
        return true;
    }
    if (!fort::HttpClient::getSingleton().onLoginFinished()) {
        return true;  // the journal replays; the "initok" of its login comes back here
    }
    // Removed only on this path: while the journal replays, the scene must stay registered to
    // receive the later "initok".
    fort::NetListenerMgr::getSingleton().removeListener(this);
    chg2Game();
    return true;
}

void BootScene::chg2Game() {
    schedule("OnSplashTimer", [this](float dt) { OnSplashTimer(dt); }, kSwitchDelay);
}

void BootScene::OnSplashTimer(float) {
    if (m_switching) {
        return;
    }
    // Set before the world is shown, so that another timer call cannot start a second switch.
    m_switching = true;
    unschedule("OnSplashTimer");
    GameWorld::show();
}
