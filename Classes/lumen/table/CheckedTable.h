#pragma once

#include <initializer_list>
#include <string>

#include "lumen/table/BaseCSV.h"

namespace lumen {

// A configuration table whose cells are outside input: the server can
// replace the table pack. The readers below default what is missing or
// malformed and log why, naming the file, row and column; what a refused row
// or column means stays with the table. All of them work inside onLoadEnd.
class CheckedTable : public BaseCSV {
public:
    // The file name the log lines carry (the one the table loads).
    explicit CheckedTable(std::string fileName);

    const std::string& fileName() const { return m_fileName; }

protected:
    // Logs each named column the header lacks (called once per parse, each
    // is logged once); the readers give 0 or "" for its cells. False when
    // any is missing. A text without any row has no header to check: false,
    // without a word.
    bool checkColumns(std::initializer_list<const char*> names) const;
    template <class Names>
    bool checkColumns(const Names& names) const {
        return checkEach(names, false);
    }
    // The same for columns the table cannot do without: each missing one is
    // logged as an error that refuses the table.
    bool requireColumns(std::initializer_list<const char*> names) const;
    template <class Names>
    bool requireColumns(const Names& names) const {
        return checkEach(names, true);
    }
    bool hasColumn(const char* name) const { return get(name, 0) != nullptr; }

    // The row's key cell, or null when it is missing or empty; that row is
    // logged once as skipped, naming `what` (the column name by default).
    const char* readKey(const char* column, int row, const char* what = nullptr) const;
    // The key read as a number: false, logged the same way, also when the
    // cell holds no digits at all. Other bytes after the number are logged
    // like readNumber's and the number is kept.
    bool readKeyNumber(const char* column, int row, int* key, const char* what = nullptr) const;
    // A cell the row cannot do without but that may be empty: null when the
    // row is too short to have it, and the row is logged the same way.
    const char* readRequired(const char* column, int row, const char* what = nullptr) const;

    // The cell by readCellNumber's rule. A cell that is not a plain number is
    // logged; a missing cell gives 0 (logged unless its column is missing,
    // which checkColumns reports).
    int readInt(const char* column, int row) const;
    // The same, false when the cell is missing, empty or holds no digits.
    bool readNumber(const char* column, int row, int* value) const;
    // The cell's text; empty when it is missing.
    std::string readText(const char* column, int row) const;

    // Logs a refused or repaired row of this table: "<file>: row <n> <what>".
    void logRow(int row, const char* format, ...) const __attribute__((format(printf, 3, 4)));

private:
    template <class Names>
    bool checkEach(const Names& names, bool required) const {
        bool all = true;
        for (const char* name : names) {
            all = checkColumn(name, required) && all;
        }
        return all;
    }
    bool checkColumn(const char* name, bool required) const;
    void logSkipped(const char* column, int row, const char* what) const;

    std::string m_fileName;
};

}  // namespace lumen
