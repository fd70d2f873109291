#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "lumen/table/BaseCSV.h"

namespace fort {

// A configuration table of the game core. The server can replace the table
// pack, so every cell is outside input: the readers below default what is
// missing or malformed and log why, naming the file, row and column.
class GameTable : public lumen::BaseCSV {
public:
    explicit GameTable(std::string fileName) : m_fileName(std::move(fileName)) {}

    const std::string& fileName() const { return m_fileName; }

protected:
    // Inside onLoadEnd: logs each named column the header lacks (once per
    // parse); the readers then give their defaults for it. False when any is
    // missing.
    bool checkColumns(std::initializer_list<const char*> names) const;
    bool hasColumn(const char* name) const { return get(name, 0) != nullptr; }

    // The cell as a decimal number read from its start ("12" and "12abc" are
    // 12, "" is 0), clamped to 32 bits. A cell that is not a plain number is
    // logged; a missing column or cell gives 0 (the column is logged by
    // checkColumns).
    int readInt(const char* column, int row) const;
    // The same, false when the cell is empty or holds no number at all.
    bool readNumber(const char* column, int row, int* value) const;
    // The cell's text; empty when it is missing.
    std::string readText(const char* column, int row) const;

    // Logs a refused or repaired row of this table.
    void logRow(int row, const char* what) const;

private:
    std::string m_fileName;
};

}  // namespace fort
