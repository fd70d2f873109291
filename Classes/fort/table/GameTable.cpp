/*
 * Reads table cells as numbers or text and logs what had to be repaired. readInt goes through
 * readNumber, which fetches the cell and lets parseCell convert it and judge how clean the number
 * was. readNumber sets its output on every path, so readInt can ignore the result.
 */
#include "fort/table/GameTable.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"

namespace fort {

namespace {

enum class CellNumber { Plain, Prefix, None };

// Reads the cell the way the C library reads a decimal prefix and says how
// cleanly it was a number.
CellNumber parseCell(const char* cell, int* value) {
    char* end = nullptr;
    // strtoll does not clear errno, so a leftover ERANGE would make a good number look clamped.
    errno = 0;
    const long long read = std::strtoll(cell, &end, 10);
    if (end == cell) {
        *value = 0;
        return CellNumber::None;
    }
    // "3000000000" fits a long long and raises no ERANGE, so the int range is tested too; it
    // becomes 2147483647 and counts as Prefix.
    const bool clamped = errno == ERANGE || read > INT_MAX || read < INT_MIN;
    *value = read > INT_MAX ? INT_MAX : read < INT_MIN ? INT_MIN : static_cast<int>(read);
    return (*end == '\0' && !clamped) ? CellNumber::Plain : CellNumber::Prefix;
}

}  // namespace

bool GameTable::checkColumns(std::initializer_list<const char*> names) const {
    // There is no early return, so one pass logs all the missing columns.
    bool all = true;
    for (const char* name : names) {
        if (!hasColumn(name)) {
            engine::logWarning("%s: no column \"%s\"; its cells read as 0 or empty", m_fileName.c_str(), name);
            all = false;
        }
    }
    return all;
}

bool GameTable::readNumber(const char* column, int row, int* value) const {
    *value = 0;
    const char* cell = get(column, row);
    if (!cell) {
        // Only a row that is too short is logged here; a missing column would otherwise repeat its
        // warning for each row.
        if (hasColumn(column)) {
            engine::logWarning("%s: row %d has no cell \"%s\"; read as 0", m_fileName.c_str(), row, column);
        }
        return false;
    }
    // Nothing is logged, but false lets a caller tell an empty cell from a written 0.
    if (*cell == '\0') {
        return false;
    }
    switch (parseCell(cell, value)) {
        case CellNumber::Plain:
            return true;
        case CellNumber::Prefix:
            engine::logWarning("%s: row %d \"%s\" is not a plain number; read as %d", m_fileName.c_str(), row,
                               column, *value);
            return true;
        case CellNumber::None:
            break;
    }
    engine::logWarning("%s: row %d \"%s\" is not a number; read as 0", m_fileName.c_str(), row, column);
    return false;
}

int GameTable::readInt(const char* column, int row) const {
    int value = 0;
    readNumber(column, row, &value);
    return value;
}

std::string GameTable::readText(const char* column, int row) const {
    const char* cell = get(column, row);
    return cell ? std::string(cell) : std::string();
}

void GameTable::logRow(int row, const char* what) const {
    engine::logWarning("%s: row %d %s", m_fileName.c_str(), row, what);
}

}  // namespace fort
