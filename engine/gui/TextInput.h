#pragma once

#include <string>

#include "engine/base/WeakPtr.h"

namespace engine {

class EditBox;

// The keyboard: at most one edit box edits at a time and gets what is typed.
// The platform, the host and tests inject through it.
class TextInput {
public:
    static TextInput& instance();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // The edit box that has the keyboard, or null.
    EditBox* focused() const { return m_focused.get(); }
    bool isOpen() const { return focused() != nullptr; }

    // Nothing happens while no edit box has the keyboard.
    void insertText(const std::string& text);
    void deleteBackward();
    // The return key (Done, Send, ...).
    void pressReturn();

    // Used by edit boxes.
    void attach(EditBox* box);
    void detach(const EditBox* box);

private:
    TextInput() = default;
    WeakPtr<EditBox> m_focused;
};

}  // namespace engine
