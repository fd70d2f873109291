/*
 * Keeps one replaceable handler for the whole program and passes short texts to it, or logs that
 * there is none.
 */
#include "fort/msg/NoteHook.h"

#include "engine/base/Log.h"

namespace fort {

namespace {

NoteHandler& handler() {
    // Created on first use, so it can be set during static initialisation too.
    static NoteHandler current;
    return current;
}

}  // namespace

NoteHandler setNoteHandler(NoteHandler replacement) {
    NoteHandler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}

void showNote(const std::string& text) {
    if (!handler()) {
        engine::logInfo("note not shown: no toast list");
        return;
    }
    // Calls a copy, so a handler that installs another one while running does not destroy itself.
    const NoteHandler show = handler();
    show(text);
}

}  // namespace fort
