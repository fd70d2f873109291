#pragma once

#include <functional>
#include <string>

namespace fort {

// How the game core shows a short text in the toast list without knowing the
// screens: the app shell (or the host) installs a handler. Without one the
// text is only logged.
using NoteHandler = std::function<void(const std::string& text)>;

// Installs the handler and returns the previous one; an empty one removes it.
NoteHandler setNoteHandler(NoteHandler handler);
void showNote(const std::string& text);

}  // namespace fort
