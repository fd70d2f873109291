/*
 * Reads a cell with strtoll and reports whether the number filled the cell and whether it had to
 * be clamped.
 */
#include "lumen/table/CellNumber.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace lumen {

CellNumber readCellNumber(const char* cell) {
    char* end = nullptr;
    // strtoll does not clear errno, so an older ERANGE would pass for clamping.
    errno = 0;
    const long long read = std::strtoll(cell, &end, 10);
    if (end == cell) {
        return {};
    }
    const bool clamped = errno == ERANGE || read > INT_MAX || read < INT_MIN;
    // "3000000000" becomes 2147483647, marked clamped and Prefix.
    const int value = read > INT_MAX ? INT_MAX : read < INT_MIN ? INT_MIN : static_cast<int>(read);
    return {value, *end == '\0' && !clamped ? CellNumber::Form::Plain : CellNumber::Form::Prefix, clamped};
}

}  // namespace lumen
