// The sound switches of the settings dialog, pressed as a player would: the
// home HUD's settings button, the switch's on or off button, the dialog's
// close. A switch already as asked is left alone.
#include <string>

#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptScreenKit.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/SettingUI.h"
#include "ui/UIButton.h"

namespace host::script {

namespace {

enum class Switch { Music, Effects };

bool isOn(Switch which) {
    const fort::SoundMgr& sound = fort::SoundMgr::getSingleton();
    return which == Switch::Music ? sound.musicOn : sound.effectsOn;
}

// The button that turns the switch from how it stands: its "on" button while it is on.
UIButton* pressedFor(const SettingUI& dialog, Switch which) {
    if (which == Switch::Music) {
        return isOn(which) ? dialog.musicOnButton : dialog.musicOffButton;
    }
    return isOn(which) ? dialog.effectOnButton : dialog.effectOffButton;
}

CommandResult setSwitch(ScriptContext& context, const Args& args, Switch which) {
    const bool on = args[0] == "on";
    if (!on && args[0] != "off") {
        return CommandResult::fail("say on or off");
    }
    GameWorld* const world = fort::PlayerScene::getSingleton().gameWorld.get();
    MainUI* const hud = world ? world->mainUI.get() : nullptr;
    if (!hud || !hud->settingButton) {
        return CommandResult::fail("the settings button is on the home base's HUD, which is not up");
    }
    if (isOn(which) == on) {
        return CommandResult::ok();
    }
    hud->settingButton->activate();
    if (!context.runFrames(1)) {
        return CommandResult::ok();
    }
    SettingUI* const dialog = world->settingUI.get();
    if (!dialog) {
        return CommandResult::fail(screens::notOpened("the settings dialog"));
    }
    if (UIButton* const button = pressedFor(*dialog, which)) {
        button->activate();
    }
    dialog->menuCloseCallback(nullptr);
    context.runFrames(1);
    return isOn(which) == on ? CommandResult::ok() : CommandResult::fail("the switch did not turn");
}

}  // namespace

void addSoundCommands(CommandTable& table) {
    table.add("music", 1, "music on|off",
              [](ScriptContext& context, const Args& args) { return setSwitch(context, args, Switch::Music); });
    table.add("effects", 1, "effects on|off",
              [](ScriptContext& context, const Args& args) { return setSwitch(context, args, Switch::Effects); });
}

}  // namespace host::script
