#pragma once

#include <functional>
#include <string>

namespace fort {

// The message box types the hubs open.
namespace MessageBoxType {
constexpr int NetworkFailed = 116;   // both buttons end the program
constexpr int AccountFailure = 131;  // OK resets and ends the program
}  // namespace MessageBoxType

// How the game core opens the shared message box without knowing the screens:
// the app shell installs a handler that shows the box (type, text, extra code,
// no parent node). Without one, the request is only logged.
using MessageBoxHandler = std::function<void(int type, const std::string& text, int extra)>;

// Installs the handler and returns the previous one; an empty one removes it.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);
void showMessageBox(int type, const std::string& text, int extra);

}  // namespace fort
