/*
 * Lays out the loading screen around the window's centre and keeps its bar in step with the
 * loading progress. init registers the form as a notification listener, builds the widgets at the
 * scale loadingArtScale gives, then fills them through the refresh methods. From then on each
 * LoadingProgress notification makes the bar read the shared value in LogicInfo again. The
 * destructor ends the registration.
 */
#include "shell/LoadingUI.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

constexpr int kTextSize = 30;
constexpr int kCentred = 1;

// Logs a missing picture and hands the null on, so each caller tests the frame before building
// with it.
engine::SpriteFrame* frameOf(const char* name) {
    engine::SpriteFrame* const frame = lumen::ImgMgr::getSingleton().getFrame(name);
    if (!frame) {
        engine::logWarning("loading screen: no picture \"%s\"", name);
    }
    return frame;
}

}  // namespace

float loadingArtScale() {
    const engine::Size window = engine::Director::instance().windowSize();
    // The larger ratio wins, so the art covers the window: 2048 x 1536 gives max(1.80, 2.4) = 2.4.
    return std::max(window.width / 1136.0f, window.height / 640.0f);
}

LoadingUI* LoadingUI::create() {
    return engine::createInitialized<LoadingUI>();
}

LoadingUI::~LoadingUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool LoadingUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    const float s = loadingArtScale();
    const engine::Size window = engine::Director::instance().windowSize();

    if (engine::SpriteFrame* const bar = frameOf("ui_loading_img")) {
        progressBar = addThreeImage2(bar, kBarWidth, engine::Rect(15, 0, 1, 31), 0);
    }
    if (progressBar) {
        progressBar->setScale(s);
        // Half the scaled width to the left centres the bar; at scale 1 this is x = -330 - 3 =
        // -333.
        progressBar->setPosition(-(kBarWidth * s / 2) - 3, -253 * s - 1);
    }
    if (engine::SpriteFrame* const logoFrame = frameOf("logo")) {
        if (UIImage* const logo = addImage(logoFrame, 0)) {
            logo->setScale(s);
            // From the centre, -width / 2 is the left edge: a 1136 x 640 window puts the logo at
            // (-558, 50).
            logo->setPosition(10 * s - window.width / 2, window.height / 2 - 270 * s);
        }
    }
    infoLine = addImgFont(lumen::kSceneNormalFont, kTextSize, kLineWidth, kCentred, 10, 50);
    if (infoLine) {
        infoLine->setScale(s);
        infoLine->setPosition(-(kLineWidth * s / 2), -240 * s - 1);
    }
    stateLine = addImgBMFont("", kTextSize, kLineWidth, kCentred, 1);
    if (stateLine) {
        stateLine->setScale(s);
        stateLine->setPosition(-(kLineWidth * s / 2), -230 * s - 1);
    }
    // Comes after the widgets are built, because the refresh methods drop their text when the
    // label is null.
    refreshLoadingState(lumen::ViewStringMgr::getSingleton().getValue("zryxz"));
    refreshInfo("");
    refresh();
    return true;
}

void LoadingUI::refresh() {
    if (progressBar) {
        progressBar->chgProgress(fort::LogicInfo::getSingleton().m_loadingProgress);
    }
}

bool LoadingUI::onNotify(int id) {
    if (id == fort::NotifyId::LoadingProgress) {
        refresh();
    }
    return true;
}

void LoadingUI::refreshLoadingState(const std::string& text) {
    if (stateLine) {
        stateLine->setString(text);
    }
}

void LoadingUI::refreshInfo(const std::string& text) {
    if (infoLine) {
        infoLine->setString(text);
    }
}
