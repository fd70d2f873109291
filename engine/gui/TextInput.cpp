/*
 * Passes typed text and keys to the edit box that attached last and drops them while there is
 * none. The box is held weakly, so each call takes a strong reference that keeps it alive while
 * its own code runs.
 */
#include "engine/gui/TextInput.h"

#include "engine/base/RefPtr.h"
#include "engine/gui/EditBox.h"

namespace engine {

TextInput& TextInput::instance() {
    static TextInput* const input = new TextInput();
    return *input;
}

void TextInput::insertText(const std::string& text) {
    if (const RefPtr<EditBox> box = focused()) {
        box->insertText(text);
    }
}

void TextInput::deleteBackward() {
    if (const RefPtr<EditBox> box = focused()) {
        box->deleteBackward();
    }
}

void TextInput::pressReturn() {
    if (const RefPtr<EditBox> box = focused()) {
        box->pressReturn();
    }
}

void TextInput::attach(EditBox* box) {
    m_focused = box;
}

// A box that has already lost the keyboard to another must not close it for that one.
void TextInput::detach(const EditBox* box) {
    if (m_focused.get() == box) {
        m_focused.reset();
    }
}

}  // namespace engine
