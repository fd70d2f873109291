/*
 * Works the game's screens for script commands: it taps the middle of a control, runs frames
 * through the ScriptContext and looks at what came of it. The waits stop early when a frame
 * reports that the game has ended. Running a frame can change or close dialogs, so the box helpers
 * fetch the world and its box anew on each call instead of keeping pointers. The text helpers feed
 * the failure messages, telling a command's caller which dialog stood in the way or what the
 * message box said.
 */
#include "host/script/ScriptScreenKit.h"

#include "engine/gui/EditBox.h"
#include "engine/gui/TableView.h"
#include "engine/gui/TextInput.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "host/script/ScriptDriver.h"
#include "shell/DialogTable.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImgBMFont.h"

namespace host::script::screens {

namespace {

// The longest press() waits for a button to stand still: 90 frames, or 1.5 seconds at 60 a second.
constexpr int kStillFrames = 90;

engine::Vec2 middleOf(const engine::Node& node) {
    return node.convertToWorldSpace(engine::Vec2(node.contentSize().width / 2, node.contentSize().height / 2));
}

// The finger goes down and up at one point before the frame runs, so it is a tap and not a drag.
void tap(ScriptContext& context, engine::Vec2 point) {
    context.driver.touchDown(point);
    context.driver.touchUp(point);
    context.runFrames(1);
}

}  // namespace

GameWorld* host() {
    return fort::PlayerScene::getSingleton().gameWorld.get();
}

// The condition is checked before each frame, so one that already holds costs no game time. The
// default of 15 seconds allows 900 frames, and the check after the loop catches a condition that
// the last frame fulfilled.
bool waitUntil(ScriptContext& context, const std::function<bool()>& done, int seconds) {
    for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
        if (done()) {
            return true;
        }
        if (!context.runFrames(1)) {
            return false;
        }
    }
    return done();
}

bool waitForAnswers(ScriptContext& context) {
    const fort::HttpClient& client = fort::HttpClient::getSingleton();
    // All three must hold in the same check, since a request can have left the count or the wire
    // while its reply still waits to be handled.
    return waitUntil(context, [&client] {
        return client.requestCount() == 0 && !client.inFlight() && client.pendingReplyCount() == 0;
    });
}

bool press(ScriptContext& context, UIButton* button) {
    // The frames run below may destroy the button, so it is held weakly and fetched again after
    // each one. A null button ends in the first check and returns false.
    const engine::WeakPtr<UIButton> watched(button);
    for (int frame = 0; frame < kStillFrames; ++frame) {
        const UIButton* const live = watched.get();
        if (!live || !live->isVisibleInTree()) {
            return false;
        }
        const engine::Vec2 before = middleOf(*live);
        if (!context.runFrames(1)) {
            return false;
        }
        const UIButton* const after = watched.get();
        // Equal middles before and after one frame mean the button has stopped. If it slid from x
        // 100 to 104, the loop goes round again; if it vanished, the next pass returns false.
        if (after && after->isVisibleInTree() && middleOf(*after) == before) {
            tap(context, before);
            return true;
        }
    }
    return false;
}

bool typeInto(ScriptContext& context, engine::EditBox* box, const std::string& text) {
    if (!box || !box->isVisibleInTree()) {
        return false;
    }
    tap(context, middleOf(*box));
    engine::TextInput& keyboard = engine::TextInput::instance();
    // The tap may have landed on something that covers the box. Without this check the text would
    // go to whichever box holds the keyboard.
    if (keyboard.focused() != box) {
        return false;
    }
    keyboard.insertText(text);
    return true;
}

void bringIntoSight(ScriptContext& context, engine::TableView& table, std::size_t index) {
    // The offset puts the cell's middle at the view's middle. With a view 400 wide and a cell 100
    // wide at x 600, it is 200 - 600 - 50 = -450, which moves the cell's middle from 650 to 200.
    // No limit is applied here for cells near the ends of the table.
    const engine::Vec2 origin = table.cellOrigin(index);
    const engine::Size view = table.viewSize();
    const engine::Size cell = table.dataSource() ? table.dataSource()->cellSize(table, index) : engine::Size();
    if (table.direction() == engine::ScrollView::Direction::Horizontal) {
        table.setContentOffset(engine::Vec2(view.width / 2 - origin.x - cell.width / 2, 0));
    } else {
        table.setContentOffset(engine::Vec2(0, view.height / 2 - origin.y - cell.height / 2));
    }
    context.runFrames(1);
}

// Listening starts here, so the waiter must exist before the step whose notification it is to
// catch. The manager is given this object's address, which the destructor takes back.
NotifyWaiter::NotifyWaiter(int id) : m_id(id) {
    fort::NotifyListenerMgr::getSingleton().addListener(this);
}

NotifyWaiter::~NotifyWaiter() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool NotifyWaiter::onNotify(int id) {
    // Once seen, it stays seen; later notifications with other ids do not clear it.
    m_seen = m_seen || id == m_id;
    return true;
}

// The empty string stands both for no box and for a box without a text, so a caller that must tell
// them apart has to look at the box itself.
std::string boxText() {
    GameWorld* const world = host();
    const MsgUI_break* const box = world ? world->msgUI_break.get() : nullptr;
    if (!box || !box->textLabel || !box->textLabel->getLabel()) {
        return "";
    }
    return box->textLabel->getLabel()->getString();
}

bool confirmBox(ScriptContext& context) {
    GameWorld* const world = host();
    return world && world->msgUI_break && press(context, world->msgUI_break->okButton);
}

// Hides the box through the world without pressing any of its buttons, then runs a frame. Without
// a box, no frame passes.
void shutBox(ScriptContext& context) {
    GameWorld* const world = host();
    if (world && world->msgUI_break) {
        world->hideMsgUI_break();
        context.runFrames(1);
    }
}

std::string dialogOnTop() {
    const GameWorld* const world = host();
    const std::vector<UIForm*>& stack = UIForm::_getModalForm();
    if (!world || stack.empty()) {
        return "";
    }
    // The last form on the stack is the top one, and it is matched by address with the form the
    // world holds for each row. A modal form that matches no row gives "", as an empty stack does.
    for (const DialogRow& row : dialogTable()) {
        if (world->form(row.id) != stack.back()) {
            continue;
        }
        if (row.id == FormId::MsgUI_break) {
            return std::string("the message box \"") + boxText() + "\"";
        }
        return row.className;
    }
    return "";
}

std::string notOpened(const std::string& window) {
    const std::string top = dialogOnTop();
    return window + " did not open" + (top.empty() ? std::string() : ": " + top + " is on top");
}

CommandResult refusedInBox(ScriptContext& context) {
    // Read before the box is shut, because boxText() finds nothing afterwards.
    const std::string text = boxText();
    shutBox(context);
    return CommandResult::fail("refused: " + (text.empty() ? std::string("(a box without a text)") : text));
}

}  // namespace host::script::screens
