#include "app/AppTestKit.h"

#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "shell/DialogTable.h"
#include "shell/GameWorld.h"
#include "fort/scene/PlayerScene.h"
#include "support/SheetFixture.h"
#include "ui/UIForm.h"

namespace app_test {

namespace {

void resetShell() {
    UIForm::clearAllModalForm();
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    guide.setActiveBtn(nullptr);
    guide.refresh(fort::GuideMgr::kFinished, 0);
    fort::LogicInfo::destroySingleton();
    fort::NotifyListenerMgr::getSingleton().resetAll();
    fort::PlayerScene::destroySingleton();
    }

// One small sheet per sheet name of the dialog table, named in the image table.
void writeDialogSheets() {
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

}  // namespace

AppTest::AppTest() {
    resetShell();
    writeDialogSheets();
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

}  // namespace app_test
