/*
 * Builds the surroundings an app test runs in and takes them down again. AppTest renews the
 * shell's state at both ends of a test, while FixtureSheets and GamePack supply the image table,
 * from small generated sheets or from the build's own data. They work on process-wide singletons,
 * so a change left in place would reach the next test; GamePack therefore keeps the former file
 * roots and puts them back.
 */
#include "app/AppTestKit.h"

#include <filesystem>
#include <set>

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/sound/SoundMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "shell/DialogTable.h"
#include "shell/GameWorld.h"
#include "support/SheetFixture.h"
#include "ui/UIForm.h"

namespace app_test {

namespace {

// The player state and the map scene are destroyed, so the next getSingleton call makes them anew;
// the sound manager lives on, so its switches are set back by hand.
void resetShell() {
    UIForm::clearAllModalForm();
    fort::GuideMgr::getSingleton().reset();
    fort::LogicInfo::destroySingleton();
    fort::PlayerScene::destroySingleton();
    fort::NotifyListenerMgr::getSingleton().resetAll();
    fort::SoundMgr& sound = fort::SoundMgr::getSingleton();
    sound.musicOn = true;
    sound.effectsOn = true;
}

}  // namespace

AppTest::AppTest() {
    resetShell();
}

void AppTest::pastTheTutorial() {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.m_zyValue = fort::GuideMgr::kFinished;
    state.m_checkInDays = 7;
}

AppTest::~AppTest() {
    stage().removeAllChildren();
    resetShell();
}

bool AppTest::sheetLoaded(const std::string& name) {
    const lumen::ImgMgr::_ImgInfo* const info = lumen::ImgMgr::getSingleton().findInfo(name);
    return info && info->texture.get() != nullptr;
}

bool AppTest::mapInput() {
    return fort::PlayerScene::getSingleton().mapTouchEnabled;
}

void AppTest::setMapInput(bool on) {
    fort::PlayerScene::getSingleton().mapTouchEnabled = on;
}

GameWorld* AppTest::sceneHost() {
    return fort::PlayerScene::getSingleton().gameWorld.get();
}

void AppTest::setSceneHost(GameWorld* host) {
    fort::PlayerScene::getSingleton().gameWorld = host;
}

FixtureSheets::FixtureSheets() {
    // A set, because dialogs can share sheets: each name gets one table line, such as
    // chgscene,chgscene.plist,chgscene.png,rgba8888.
    std::set<std::string> names = {"chgscene"};
    for (const DialogRow& row : dialogTable()) {
        names.insert(row.sheets.begin(), row.sheets.end());
        names.insert(row.freedSheets.begin(), row.freedSheets.end());
    }
    std::string table = "imgname,plistname,imgfile,format\n";
    for (const std::string& name : names) {
        testing_support::writeSheet(name, {{name + "_frame", 8, 8}});
        table += name + "," + name + ".plist," + name + ".png,rgba8888\n";
    }
    lumen::ImgMgr::getSingleton().reloadFromMem(table.data(), table.size());
}

GamePack::GamePack() {
    engine::FileUtils& files = engine::FileUtils::instance();
    m_previousAssets = files.assetsRoot();
    m_previousWritable = files.writablePath();
    // Links in a temporary folder, so a file added by a test does not land among the build's own
    // packs.
    for (const auto& entry : std::filesystem::directory_iterator(VELLUM_DEFAULT_ASSETS_DIR)) {
        std::filesystem::create_symlink(entry.path(), m_assets.file(entry.path().filename().string()));
    }
    // The roots come before the reloads and loads below, and the provider before the tables that
    // are read through it.
    files.setAssetsRoot(m_assets.path());
    files.setWritablePath(m_writable.path());
    engine::KeyValueStore::instance().reload();
    LMCrypt::getSingleton().initHead();
    pack::PackResourceProvider::install();
    lumen::ImgMgr::getSingleton().load("imgmgr.csv");
    lumen::ViewStringMgr::getSingleton().load("viewstring.csv");
    lumen::ImgMgr::getSingleton().addSpriteFrames("mainui");
}

GamePack::~GamePack() {
    lumen::ImgMgr::getSingleton().removeRes("mainui");
    engine::FileUtils& files = engine::FileUtils::instance();
    // Unhooked before the pack reader is cleared, so no later engine read is sent to it.
    files.setResourceProvider(nullptr);
    LMCrypt::getSingleton().clear();
    files.setAssetsRoot(m_previousAssets);
    files.setWritablePath(m_previousWritable);
    engine::KeyValueStore::instance().reload();
}

}  // namespace app_test
