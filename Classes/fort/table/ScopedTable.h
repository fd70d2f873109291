#pragma once

#include <utility>

namespace fort {

// Puts a table of the caller's in place of a table singleton for the guard's
// life, so that tests run the game's rules over small tables of their own.
// Each table's getSingleton() answers current() first when it is set.
template <class Table>
class ScopedTable {
public:
    explicit ScopedTable(Table& table) : m_previous(std::exchange(slot(), &table)) {}
    ~ScopedTable() { slot() = m_previous; }
    ScopedTable(const ScopedTable&) = delete;
    ScopedTable& operator=(const ScopedTable&) = delete;

    static Table* current() { return slot(); }

private:
    static Table*& slot() {
        static Table* replacement = nullptr;
        return replacement;
    }

    Table* m_previous;
};

}  // namespace fort
