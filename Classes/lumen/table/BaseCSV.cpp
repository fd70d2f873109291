/*
 * Turns comma-separated text into a grid of C strings that a derived table reads by column and
 * row. load fetches the file and hands it to reloadFromMem, which copies the text, counts it, cuts
 * the copy into cells by writing zero bytes over the separators, maps the header names and calls
 * onLoadEnd. Counting has to come before cutting, because cutCells sizes its arrays and drops
 * surplus cells by those counts. Afterwards the cells are gone, while the counts and the column
 * map stay.
 */
#include "lumen/table/BaseCSV.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "lumen/table/BaseCsvMgr.h"
#include "lumen/table/CellNumber.h"

namespace lumen {

namespace {

// Counts stay signed 32-bit, so a larger text is refused whole.
constexpr std::size_t kMaxTextSize = INT_MAX - 1;

// Gives the length of the row end at i: 1 for LF, 2 for CR LF. The test of i + 1 keeps the
// look-ahead inside the text, and *length is not written when the answer is false.
bool isRowEndAt(const char* text, std::size_t size, std::size_t i, std::size_t* length) {
    if (text[i] == '\n') {
        *length = 1;
        return true;
    }
    if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n') {
        *length = 2;
        return true;
    }
    return false;
}

}  // namespace

BaseCSV::BaseCSV() {
    // Made first so that it outlives every table, which leaves it on destruction.
    BaseCsvMgr::getSingleton();
}

BaseCSV::~BaseCSV() {
    release();
    // Without this the registry would keep a dangling pointer, and its next reload would call load
    // on it.
    BaseCsvMgr::getSingleton().remove(this);
}

void BaseCSV::load(const std::string& fileName) {
    // Registered before the read, so a name whose file cannot be read now is still tried again by
    // BaseCsvMgr::reload.
    BaseCsvMgr::getSingleton().add(this, fileName);
    const auto data = engine::FileUtils::instance().getFileData(fileName, "r");
    if (!data) {
        return;
    }
    reloadFromMem(reinterpret_cast<const char*>(data->data()), data->size());
}

void BaseCSV::reloadFromMem(const char* data, std::size_t size) {
    onRelease();
    // This also empties the column map; otherwise emplace in buildColumnMap would keep the old
    // header's indexes for names that occur again.
    release();
    if (size > kMaxTextSize || (size > 0 && !data)) {
        engine::logError("table text refused: %zu bytes", size);
        // release leaves the counts alone, so a refused text has to zero them or getHeight would
        // still report the previous rows.
        m_rowCount = 0;
        m_columnCount = 0;
        return;
    }
    m_text = std::make_unique<char[]>(size + 1);
    if (size > 0) {
        std::memcpy(m_text.get(), data, std::min(size, kMaxTextSize));  // the bound restated for the optimiser
    }
    m_text[size] = '\0';
    const std::size_t separators = countRowsAndColumns(size);
    cutCells(size, separators);
    buildColumnMap();
    onLoadEnd();
    freeCells();
}

std::size_t BaseCSV::countRowsAndColumns(std::size_t size) {
    const char* text = m_text.get();
    std::size_t rows = 0;
    std::size_t headerCommas = 0;
    std::size_t commas = 0;
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t length = 0;
        if (isRowEndAt(text, size, i, &length)) {
            ++rows;
            // The loop's own step covers one byte, so only the LF of a CR LF is skipped here and
            // the pair counts as one row end.
            i += length - 1;
        } else if (text[i] == ',') {
            ++commas;
            headerCommas += rows == 0 ? 1 : 0;
        }
    }
    // The size limit makes both casts fit: there are at most INT_MAX - 1 separators, and the width
    // adds one. An empty text gives 0 rows and 1 column.
    m_rowCount = static_cast<int>(rows);
    m_columnCount = static_cast<int>(headerCommas + 1);
    return commas + rows;
}

// For "a,b\n1\n2,3\n" the separators are 2 commas and 3 row ends, so room for 5 cells is reserved.
// The cells become a, b, 1, 2, 3 and m_rowStarts becomes 0, 2, 3, 5.
void BaseCSV::cutCells(std::size_t size, std::size_t separators) {
    char* text = m_text.get();
    const std::size_t rows = static_cast<std::size_t>(m_rowCount);
    const std::size_t columns = static_cast<std::size_t>(m_columnCount);
    m_rowStarts.assign(rows + 1, 0);
    m_cells.clear();
    m_cells.reserve(separators);  // every stored cell ends at a separator

    std::size_t row = 0;
    std::size_t column = 0;
    std::size_t dropped = 0;
    const char* cellStart = text;
    const auto storeCell = [&]() {
        if (row < rows && column < columns) {
            m_cells.push_back(cellStart);
        } else {
            ++dropped;
        }
    };
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t length = 0;
        if (text[i] == ',') {
            text[i] = '\0';
            storeCell();
            ++column;
            cellStart = text + i + 1;
        } else if (isRowEndAt(text, size, i, &length)) {
            std::memset(text + i, 0, length);
            storeCell();
            i += length - 1;
            // The index stays within the rows + 1 entries because both passes find row ends with
            // isRowEndAt.
            m_rowStarts[row + 1] = m_cells.size();
            ++row;
            column = 0;
            cellStart = text + i + 1;
        }
    }
    if (dropped > 0) {
        // One line per parse, however many cells a malformed file drops.
        const std::string what =
            std::to_string(dropped) + " cells outside the header's columns or the counted rows dropped";
        ENGINE_CHECK_FAILED(what.c_str());
    }
}

void BaseCSV::buildColumnMap() {
    for (int column = 0; column < m_columnCount; ++column) {
        const char* name = get(column, 0);
        if (!name) {
            break;
        }
        m_columns.emplace(name, column);  // the leftmost of equal names stays
    }
}

void BaseCSV::freeCells() {
    m_text.reset();
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<const char*>().swap(m_cells);
    std::vector<std::size_t>().swap(m_rowStarts);
}

const char* BaseCSV::get(int column, int row) const {
    // The counts outlive the cells, so m_text is tested as well; without it a late call would
    // index the emptied m_rowStarts.
    if (!m_text || column < 0 || row < 0 || column >= m_columnCount || row >= m_rowCount) {
        return nullptr;
    }
    const std::size_t begin = m_rowStarts[static_cast<std::size_t>(row)];
    const std::size_t end = m_rowStarts[static_cast<std::size_t>(row) + 1];
    const std::size_t index = begin + static_cast<std::size_t>(column);
    // A short row must not run into the next one: if row 1 starts at 2 and ends at 3, its column 1
    // gives index 3 and reads as null.
    return index < end ? m_cells[index] : nullptr;
}

const char* BaseCSV::get(const std::string& columnName, int row) const {
    const auto found = m_columns.find(columnName);
    return found == m_columns.end() ? nullptr : get(found->second, row);
}

void BaseCSV::release() {
    freeCells();
    m_columns.clear();
}

int BaseCSV::getInt(int column, int row, int fallback) const {
    const char* cell = get(column, row);
    return cell ? readCellNumber(cell).value : fallback;
}

int BaseCSV::getInt(const std::string& columnName, int row, int fallback) const {
    const char* cell = get(columnName, row);
    return cell ? readCellNumber(cell).value : fallback;
}

std::string BaseCSV::getString(int column, int row, const std::string& fallback) const {
    const char* cell = get(column, row);
    return cell ? std::string(cell) : fallback;
}

std::string BaseCSV::getString(const std::string& columnName, int row, const std::string& fallback) const {
    const char* cell = get(columnName, row);
    return cell ? std::string(cell) : fallback;
}

}  // namespace lumen
