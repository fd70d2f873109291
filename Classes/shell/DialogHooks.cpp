#include "shell/DialogHooks.h"

#include <string>
#include <utility>

#include "fort/hub/MessageBoxHook.h"
#include "fort/msg/NoteHook.h"
#include "fort/scene/PlayerScene.h"
#include "fort/task/QuickTaskView.h"
#include "fort/task/TaskMgr.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/MsgUI_break.h"
#include "shell/NotifyUI.h"

namespace dialog_hooks {

namespace {

// Each handler holds the one it replaced and calls it after the dialog.
struct BoxHandler {
    fort::MessageBoxHandler before;
    void operator()(int type, const std::string& text, int extra) const {
        MsgUI_break::show(type, text, nullptr, extra);
        if (before) {
            before(type, text, extra);
        }
    }
};

struct NoteHandler {
    fort::NoteHandler before;
    void operator()(const std::string& text) const {
        GameWorld* const world = GameWorld::current();
        if (world && world->notifyUI) {
            world->notifyUI->addNote(text);
        }
        if (before) {
            before(text);
        }
    }
};

// The task chain holds its view unowned; this one lives for the process and
// finds the HUD anew at each signal.
class HudQuickTask : public fort::QuickTaskView {
public:
    void showQuickTask(bool completed) override {
        if (MainUI* const hud = hudNow()) {
            hud->showQuickTask(completed);
        }
    }
    void hideQuickTask() override {
        if (MainUI* const hud = hudNow()) {
            hud->hideQuickTask();
        }
    }

private:
    static MainUI* hudNow() {
        GameWorld* const world = GameWorld::current();
        return world ? world->mainUI.get() : nullptr;
    }
};

}  // namespace

void install() {
    static HudQuickTask hud;
    fort::TaskMgr::getSingleton().setQuickTaskView(&hud);
    // Installing again while ours is in place changes nothing.
    fort::MessageBoxHandler boxes = fort::setMessageBoxHandler(nullptr);
    if (boxes.target<BoxHandler>()) {
        fort::setMessageBoxHandler(std::move(boxes));
    } else {
        fort::setMessageBoxHandler(BoxHandler{std::move(boxes)});
    }
    fort::NoteHandler notes = fort::setNoteHandler(nullptr);
    if (notes.target<NoteHandler>()) {
        fort::setNoteHandler(std::move(notes));
    } else {
        fort::setNoteHandler(NoteHandler{std::move(notes)});
    }
}

}  // namespace dialog_hooks
