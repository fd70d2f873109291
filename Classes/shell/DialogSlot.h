#pragma once

#include <cstddef>

#include "engine/base/WeakPtr.h"

// A named slot of the dialog host (`gameWorld->mainUI`): it reads the dialog
// while the dialog is open and null otherwise. The host owns the cell the slot
// reads; the dialog itself is owned by the node tree (a child of the host).
// Readers that use the dialog include its header; the slot itself needs only
// a declaration of the class.
template <class T, class Base>
class DialogSlot {
public:
    explicit DialogSlot(const engine::WeakPtr<Base>& cell) : m_cell(&cell) {}
    DialogSlot(const DialogSlot&) = delete;
    DialogSlot& operator=(const DialogSlot&) = delete;

    T* get() const { return static_cast<T*>(m_cell->get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return m_cell->get() != nullptr; }
    bool operator==(std::nullptr_t) const { return m_cell->get() == nullptr; }
    bool operator!=(std::nullptr_t) const { return m_cell->get() != nullptr; }

    // The host's cell behind the slot (for the test of the slots against the table).
    const engine::WeakPtr<Base>& cell() const { return *m_cell; }

private:
    const engine::WeakPtr<Base>* m_cell;
};
