#pragma once

namespace lumen {

// A table cell read as a decimal number the way the C library reads a prefix
// (leading blanks skipped, "12abc" is 12, "" and "abc" are 0), clamped to 32
// bits. Every table reader, and the reader of numbers sent as texts in
// server messages, uses this one rule.
struct CellNumber {
    enum class Form {
        Plain,   // the whole cell is the number
        Prefix,  // other bytes follow it, or it was clamped
        None,    // no digits at all; the value is 0
    };

    int value = 0;
    Form form = Form::None;
    // The number did not fit in 32 bits (its form is then Prefix).
    bool clamped = false;
};

CellNumber readCellNumber(const char* cell);

}  // namespace lumen
