#include "fort/hub/MessageBoxHook.h"

#include "engine/base/Log.h"

namespace fort {

namespace {

MessageBoxHandler& handler() {
    static MessageBoxHandler current;
    return current;
}

}  // namespace

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler replacement) {
    MessageBoxHandler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}

void showMessageBox(int type, const std::string& text, int extra) {
    if (!handler()) {
        engine::logWarning("message box %d not shown: no handler installed", type);
        return;
    }
    // A copy: the box may install another handler while it opens.
    const MessageBoxHandler show = handler();
    show(type, text, extra);
}

}  // namespace fort
