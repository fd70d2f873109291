#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "fort/hub/NotifyListener.h"
#include "host/script/ScriptCommands.h"

class GameWorld;
class UIButton;

namespace engine {
class EditBox;
class TableView;
}

// What the commands that go the screens' way share: a finger on a button,
// waiting for the server, the message box, the keyboard, and list rows
// brought into sight.
namespace host::script::screens {

constexpr int kFramesPerSecond = 60;
constexpr int kAnswerSeconds = 15;

// The dialog host, when the game has one.
GameWorld* host();

// Frames until the condition holds; false when the time ran out or the game ended.
bool waitUntil(ScriptContext& context, const std::function<bool()>& done, int seconds = kAnswerSeconds);
// Frames until every request has been answered and its answer handled.
bool waitForAnswers(ScriptContext& context);

// A tap on the middle of a shown button, once it stands still (dialogs
// slide in), then a frame; false when the button is not on screen.
bool press(ScriptContext& context, UIButton* button);
// A tap on an edit box, which gives it the keyboard, then the text typed.
bool typeInto(ScriptContext& context, engine::EditBox* box, const std::string& text);
// Scrolls a table so that the cell of the index is in sight (and built).
void bringIntoSight(ScriptContext& context, engine::TableView& table, std::size_t index);

// Whether a notification came while it listens.
class NotifyWaiter : public fort::NotifyListener {
public:
    explicit NotifyWaiter(int id);
    ~NotifyWaiter() override;
    NotifyWaiter(const NotifyWaiter&) = delete;
    NotifyWaiter& operator=(const NotifyWaiter&) = delete;

    bool onNotify(int id) override;
    bool seen() const { return m_seen; }

private:
    const int m_id;
    bool m_seen = false;
};

// The open message box's text ("" without one); the box is answered with
// its OK, or shut with its close button.
std::string boxText();
bool confirmBox(ScriptContext& context);
void shutBox(ScriptContext& context);
// The failure of a command refused in the message box, the box shut.
CommandResult refusedInBox(ScriptContext& context);

// The dialog on top, which alone takes touches: its name as `state` lists
// it, a message box with its text; "" when no dialog is modal.
std::string dialogOnTop();
// Why a command's window ("the clan window") is not there: it did not
// open, and which dialog stands on top (the check-in at login, a message
// box), the one in the way.
std::string notOpened(const std::string& window);

}  // namespace host::script::screens
