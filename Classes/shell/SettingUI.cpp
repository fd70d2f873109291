/*
 * Shows four options as pairs of overlapping buttons and applies each press at once. The state
 * lives outside the dialog, in the sound manager, the map scene and the player's state. A handler
 * changes it there, carries out the effect, stores it if it is to be kept, and calls refresh,
 * which picks the visible button of each pair from that state. Closing goes through GameWorld,
 * which owns the dialog's slot.
 */
#include "shell/SettingUI.h"

#include "engine/audio/AudioEngine.h"

#include "CAppPlatform.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIThreeImage2.h"

namespace {

constexpr float kPairX = 285;
constexpr float kLabelX = 125;
// The rows from the top: music, effects, screen shake, platform option.
constexpr float kRowY[] = {300, 225, 150, 75};
constexpr float kPairDrop = 10;  // a pair stands 10 below its label

engine::SpriteFrame* frame(const char* name) {
    return lumen::ImgMgr::getSingleton().getFrame(name);
}

engine::Size windowSize() {
    return engine::Director::instance().visibleSize();
}

// A switch kept across starts: written and flushed at once, so a crash or a
// kill right after the tap does not lose it.
void store(const char* key, bool on) {
    engine::KeyValueStore& values = engine::KeyValueStore::instance();
    // The store holds a number, not a bool; storedSwitch makes the conversion, so writing goes
    // through it.
    values.setInteger(key, fort::SoundMgr::storedSwitch(on));
    values.flush();
}

// A button may be null if it could not be made; its option then just lacks that half.
void showIf(UIButton* button, bool visible) {
    if (button) {
        button->setVisible(visible);
    }
}

}  // namespace

SettingUI* SettingUI::create() {
    return engine::createInitialized<SettingUI>();
}

// Both halves of a pair get the same place from the row's y: the effects row at 225 puts them at
// 215. The flag picks only the picture, so the caller must pass the handler that does the reverse.
UIButton* SettingUI::pairButton(bool on, void (SettingUI::*handler)(engine::Ref*), float y) {
    UIButton* const made = addButton(frame(on ? "ui_setting_btn_open" : "ui_setting_btn_close"), this, handler, 0);
    if (made) {
        made->setPosition(kPairX, y - kPairDrop);
    }
    return made;
}

bool SettingUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    const engine::Size window = windowSize();
    // A 960 by 640 window puts the lower left corner at (230, 96); the halves are cut to whole
    // pixels.
    setPosition(static_cast<float>((static_cast<int>(window.width) - kWidth) / 2),
                static_cast<float>((static_cast<int>(window.height) - kHeight) / 2));
    addThreeImage2(frame("ui_setting_back"), kWidth, engine::Rect(20, 0, 32, kHeight), 0);
    if (UIImage* const title = addImage(frame("ui_setting_title"), 0)) {
        title->setPosition(206, 380);
    }
    if (UIButton* const closer = addButton(frame("ui_btn_close"), this, &SettingUI::menuCloseCallback, 0)) {
        closer->setPosition(408, 345);
    }
    // The order must match kRowY, which the loop below reads with the same index.
    const char* const labels[] = {"ui_setting_img_yinyue", "ui_setting_img_yinxiao", "ui_setting_img_yxxg",
                                  "ui_setting_img_zhgl"};
    for (int i = 0; i < 4; ++i) {
        if (UIImage* const label = addImage(frame(labels[i]), 0)) {
            label->setPosition(kLabelX, kRowY[i]);
        }
    }
    // The "on" buttons get the close handlers and the "off" buttons the open ones, since a press
    // leaves the state that the button shows.
    musicOnButton = pairButton(true, &SettingUI::closeMusic, kRowY[0]);
    effectOnButton = pairButton(true, &SettingUI::closeEffect, kRowY[1]);
    shakeOnButton = pairButton(true, &SettingUI::closeYXXG, kRowY[2]);
    optionOnButton = pairButton(true, &SettingUI::closeZHGL, kRowY[3]);
    musicOffButton = pairButton(false, &SettingUI::openMusic, kRowY[0]);
    effectOffButton = pairButton(false, &SettingUI::openEffect, kRowY[1]);
    shakeOffButton = pairButton(false, &SettingUI::openYXXG, kRowY[2]);
    optionOffButton = pairButton(false, &SettingUI::openZHGL, kRowY[3]);
    if (optionOffButton) {
        // refresh changes only visibility, so the button stays disabled for the dialog's life.
        optionOffButton->setEnabled(false);
    }
    // Until this call both halves of each pair are visible on top of each other.
    refresh();
    setMe_ModalForm();
    return true;
}

// Reads the live state each time and never asks the buttons, so it must follow every change of an
// option.
void SettingUI::refresh() {
    const fort::SoundMgr& sound = fort::SoundMgr::getSingleton();
    const bool shake = fort::PlayerScene::getSingleton().shakeEnabled;
    const bool option = fort::LogicInfo::getSingleton().m_accountPanelOpen;
    showIf(musicOnButton, sound.musicOn);
    showIf(musicOffButton, !sound.musicOn);
    showIf(effectOnButton, sound.effectsOn);
    showIf(effectOffButton, !sound.effectsOn);
    showIf(shakeOnButton, shake);
    showIf(shakeOffButton, !shake);
    showIf(optionOnButton, option);
    showIf(optionOffButton, !option);
}

void SettingUI::openMusic(engine::Ref*) {
    fort::SoundMgr& sound = fort::SoundMgr::getSingleton();
    sound.musicOn = true;
    // Switching on starts the home music, whatever was playing before the music was switched off.
    sound.playBackgroundMusic(fort::SoundMgr::kHomeMusic);
    store(fort::SoundMgr::kMusicKey, true);
    refresh();
}

void SettingUI::closeMusic(engine::Ref*) {
    fort::SoundMgr& sound = fort::SoundMgr::getSingleton();
    sound.musicOn = false;
    sound.closeMusic();
    store(fort::SoundMgr::kMusicKey, false);
    refresh();
}

void SettingUI::openEffect(engine::Ref*) {
    fort::SoundMgr::getSingleton().effectsOn = true;
    store(fort::SoundMgr::kEffectKey, true);
    refresh();
}

void SettingUI::closeEffect(engine::Ref*) {
    fort::SoundMgr::getSingleton().effectsOn = false;
    // Clearing the flag does not silence effects that are already sounding, so they are stopped
    // here.
    engine::AudioEngine::instance().stopAllEffects();
    store(fort::SoundMgr::kEffectKey, false);
    refresh();
}

void SettingUI::openYXXG(engine::Ref*) {
    // Set only in the map scene; nothing is written to the store.
    fort::PlayerScene::getSingleton().shakeEnabled = true;
    refresh();
}

void SettingUI::closeYXXG(engine::Ref*) {
    fort::PlayerScene::getSingleton().shakeEnabled = false;
    refresh();
}

void SettingUI::openZHGL(engine::Ref*) {
    fort::LogicInfo::getSingleton().m_accountPanelOpen = true;
    // The platform is told 1 for on and 0 for off, next to the flag that refresh reads.
    CAppPlatform::setPoint(1);
    refresh();
}

void SettingUI::closeZHGL(engine::Ref*) {
    fort::LogicInfo::getSingleton().m_accountPanelOpen = false;
    CAppPlatform::setPoint(0);
    refresh();
}

void SettingUI::menuCloseCallback(engine::Ref*) {
    close();
}

void SettingUI::close() {
    // The dialog does not remove itself; with no current world the call does nothing.
    if (GameWorld* const world = GameWorld::current()) {
        world->hideSettingUI();
    }
}

void SettingUI::showFX(engine::Vec2 target) {
    // Starts at the target's x with its lower edge at the top of the window, so it comes straight
    // down.
    dialog_slide::slideIn(*this, engine::Vec2(target.x, static_cast<float>(static_cast<int>(windowSize().height))), target);
}

void SettingUI::closeFX() {
    // Drops out below the window at the same x and closes only when the slide has ended. The
    // callback holds this, so the dialog must live until then.
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -windowSize().height), [this] { close(); });
}
