#pragma once

#include "ui/UIForm.h"

// The settings dialog of the home base: four on/off options (music, sound
// effects, the screen shake on explosions, and a platform option handed to
// the platform bridge). Each option has an "on" button, shown while it is on,
// whose press switches it off, and an "off" button at the same place for the
// reverse. Music and effects are kept in the key/value store ("music",
// "effect": 0 on, -1 off), written at once; the shake and the platform
// option last until the program ends. The platform option's "off" button is
// disabled, so the option cannot be switched on here.
class SettingUI : public UIForm {
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 447;

    static SettingUI* create();
    bool init() override;

    // Shows each option's "on" or "off" button.
    void refresh();

    void openMusic(engine::Ref* sender);
    void closeMusic(engine::Ref* sender);
    void openEffect(engine::Ref* sender);
    void closeEffect(engine::Ref* sender);
    void openYXXG(engine::Ref* sender);
    void closeYXXG(engine::Ref* sender);
    void openZHGL(engine::Ref* sender);
    void closeZHGL(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void close();
    // Slides; nothing calls them, the dialog opens and closes at once.
    void showFX(engine::Vec2 target);
    void closeFX();

    UIButton* musicOnButton = nullptr;
    UIButton* musicOffButton = nullptr;
    UIButton* effectOnButton = nullptr;
    UIButton* effectOffButton = nullptr;
    UIButton* optionOnButton = nullptr;
    UIButton* optionOffButton = nullptr;
    UIButton* shakeOnButton = nullptr;
    UIButton* shakeOffButton = nullptr;

private:
    UIButton* pairButton(bool on, void (SettingUI::*handler)(engine::Ref*), float y);
};
