#include "shell/DialogHooks.h"

#include <string>
#include <utility>

#include "fort/hub/MessageBoxHook.h"
#include "fort/msg/NoteHook.h"
#include "fort/scene/PlayerScene.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "shell/NotifyUI.h"

namespace dialog_hooks {

void install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // Each new handler holds the one it replaced.
    fort::MessageBoxHandler before = fort::setMessageBoxHandler(nullptr);
    fort::setMessageBoxHandler([before](int type, const std::string& text, int extra) {
        MsgUI_break::show(type, text, nullptr, extra);
        if (before) {
            before(type, text, extra);
        }
    });
    fort::NoteHandler notesBefore = fort::setNoteHandler(nullptr);
    fort::setNoteHandler([notesBefore](const std::string& text) {
        GameWorld* const world = fort::PlayerScene::getSingleton().gameWorld.get();
        if (world && world->notifyUI) {
            world->notifyUI->addNote(text);
        }
        if (notesBefore) {
            notesBefore(text);
        }
    });
}

}  // namespace dialog_hooks
