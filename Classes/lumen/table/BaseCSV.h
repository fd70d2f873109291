#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumen {

// Base of every configuration table. A parse reads comma-separated text into
// cells, maps the header row's names to column indexes and calls onLoadEnd,
// where the derived table copies what it needs into records of its own.
//
// Format: rows end with CR LF or LF (a lone CR is a cell byte); cells are
// split at "," with no quoting or trimming; the first row names the columns
// and fixes their count; bytes after the last row end form no row.
//
// Cells exist only inside onLoadEnd: they point into one copy of the text cut
// in place, and both the copy and the cell array are freed when it returns.
// A cell a short data row does not supply reads as null, like any cell
// outside the table.
class BaseCSV {
public:
    BaseCSV();
    virtual ~BaseCSV();
    BaseCSV(const BaseCSV&) = delete;
    BaseCSV& operator=(const BaseCSV&) = delete;

    // Registers the table under the file name and parses the file read
    // through the file road (resource packs first). A file that cannot be
    // read leaves the table and its records as they were; an empty one parses
    // to no rows.
    void load(const std::string& fileName);

    // Parses the bytes (the caller keeps them) and calls onLoadEnd.
    void reloadFromMem(const char* data, std::size_t size);

    // The cell text, or null outside the table or outside onLoadEnd.
    const char* get(int column, int row) const;
    const char* get(const std::string& columnName, int row) const;

    // Rows counted at the last parse, header included; kept after the parse.
    int getHeight() const { return m_rowCount; }
    // Columns of the header row at the last parse.
    int getWidth() const { return m_columnCount; }

    // Frees the text and the cells and forgets the column names.
    void release();

protected:
    // Called after a parse, while the cells exist. Rows 1 .. getHeight() - 1 are data.
    virtual void onLoadEnd() {}
    // Called at the start of every parse, before the old cells are dropped.
    virtual void onRelease() {}

    // A cell read as a number by readCellNumber's rule ("12abc" is 12, ""
    // and "abc" are 0), without a word; fallback when the cell does not
    // exist. Tables of outside input read through CheckedTable instead.
    int getInt(int column, int row, int fallback = 0) const;
    int getInt(const std::string& columnName, int row, int fallback = 0) const;
    // A cell as text; fallback when the cell does not exist.
    std::string getString(int column, int row, const std::string& fallback = std::string()) const;
    std::string getString(const std::string& columnName, int row,
                          const std::string& fallback = std::string()) const;

private:
    // Sets both counts; returns the number of cell separators.
    std::size_t countRowsAndColumns(std::size_t size);
    void cutCells(std::size_t size, std::size_t separators);
    void buildColumnMap();
    void freeCells();

    std::unique_ptr<char[]> m_text;
    // Cell pointers of all rows back to back; row r's cells start at
    // m_rowStarts[r] and end at m_rowStarts[r + 1].
    std::vector<const char*> m_cells;
    std::vector<std::size_t> m_rowStarts;
    int m_columnCount = 0;
    int m_rowCount = 0;
    std::map<std::string, int> m_columns;
};

}  // namespace lumen
