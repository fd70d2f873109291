#pragma once

#include <cstdint>
#include <string>

// The random name of the creation form: a surname and a two-character given
// name from the fixed lists (NameTables.h), drawn by three values of a
// generator seeded with the clock's second, so within one second every draw
// gives the same name. It is 9 bytes long (a one-character surname) or 12.
namespace name_generator {

// The surname position (0 to 503: the single surnames, then the compound
// ones), the list (even: masculine) and the given-name position a second
// draws.
struct Draw {
    int surname = 0;
    bool masculine = false;
    int givenName = 0;
};

Draw drawAt(std::int64_t second);
// The surname and the given name of a draw, joined.
std::string nameOf(const Draw& draw);
std::string nameAt(std::int64_t second);

}  // namespace name_generator
