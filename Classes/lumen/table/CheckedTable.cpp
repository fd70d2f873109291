/*
 * Reads cells for tables built on BaseCSV and logs missing columns, refused rows and malformed
 * numbers. The key readers and readRequired answer null or false so that the caller can skip the
 * row, while readInt and readText fall back to 0 or empty text. Numbers go through readCellNumber,
 * whose form decides whether the value is kept, kept with a warning or given up. Messages about a
 * row go through logRow, which adds the file name and row number.
 */
#include "lumen/table/CheckedTable.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "engine/base/Log.h"
#include "lumen/table/CellNumber.h"

namespace lumen {

CheckedTable::CheckedTable(std::string fileName) : m_fileName(std::move(fileName)) {}

bool CheckedTable::checkColumns(std::initializer_list<const char*> names) const {
    return checkEach(names, false);
}

bool CheckedTable::requireColumns(std::initializer_list<const char*> names) const {
    return checkEach(names, true);
}

bool CheckedTable::checkColumn(const char* name, bool required) const {
    if (getHeight() == 0) {
        return false;  // an empty text: nothing read, nothing to report
    }
    if (hasColumn(name)) {
        return true;
    }
    // The flag changes only the level and wording of the log line; the result is false either way.
    if (required) {
        engine::logError("%s: no column \"%s\"; table refused", m_fileName.c_str(), name);
    } else {
        engine::logWarning("%s: no column \"%s\"; its cells read as 0 or empty", m_fileName.c_str(), name);
    }
    return false;
}

const char* CheckedTable::readKey(const char* column, int row, const char* what) const {
    const char* const cell = get(column, row);
    if (!cell || !*cell) {
        logSkipped(column, row, what);
        return nullptr;
    }
    return cell;
}

bool CheckedTable::readKeyNumber(const char* column, int row, int* key, const char* what) const {
    *key = 0;
    const char* const cell = readKey(column, row, what);
    // readKey has already logged the row, so nothing more is logged here.
    if (!cell) {
        return false;
    }
    const CellNumber number = readCellNumber(cell);
    if (number.form == CellNumber::Form::None) {
        logSkipped(column, row, what);
        return false;
    }
    // "12abc" gives key 12 with a warning. A number too large for an int arrives here as well,
    // clamped.
    if (number.form == CellNumber::Form::Prefix) {
        logRow(row, "\"%s\" is not a plain number; read as %d", column, number.value);
    }
    *key = number.value;
    return true;
}

const char* CheckedTable::readRequired(const char* column, int row, const char* what) const {
    const char* const cell = get(column, row);
    // Only a missing cell is refused; an empty one is returned, unlike in readKey.
    if (!cell) {
        logSkipped(column, row, what);
    }
    return cell;
}

void CheckedTable::logSkipped(const char* column, int row, const char* what) const {
    logRow(row, "has no %s; skipped", what ? what : column);
}

bool CheckedTable::readNumber(const char* column, int row, int* value) const {
    *value = 0;
    const char* const cell = get(column, row);
    if (!cell) {
        // Without this test a missing column would log a line for every row read.
        if (hasColumn(column)) {
            logRow(row, "has no cell \"%s\"; read as 0", column);
        }
        return false;
    }
    // An empty cell means that no value was given: the result is false and *value stays 0, without
    // a log line.
    if (*cell == '\0') {
        return false;
    }
    const CellNumber number = readCellNumber(cell);
    switch (number.form) {
        case CellNumber::Form::Plain:
            break;
        case CellNumber::Form::Prefix:
            logRow(row, "\"%s\" is not a plain number; read as %d", column, number.value);
            break;
        case CellNumber::Form::None:
            logRow(row, "\"%s\" is not a number; read as 0", column);
            return false;
    }
    *value = number.value;
    return true;
}

int CheckedTable::readInt(const char* column, int row) const {
    int value = 0;
    // The result can be ignored because readNumber leaves 0 in value whenever it returns false.
    readNumber(column, row, &value);
    return value;
}

std::string CheckedTable::readText(const char* column, int row) const {
    const char* const cell = get(column, row);
    return cell ? std::string(cell) : std::string();
}

void CheckedTable::logRow(int row, const char* format, ...) const {
    char what[256];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts the message to 255 bytes and a terminator, so a long column name shortens the
    // line and cannot overrun the buffer.
    std::vsnprintf(what, sizeof what, format, arguments);
    va_end(arguments);
    engine::logWarning("%s: row %d %s", m_fileName.c_str(), row, what);
}

}  // namespace lumen
