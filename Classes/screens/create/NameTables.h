#pragma once

#include <cstddef>

// The fixed lists the random name generator draws from: 444 one-character
// and 60 two-character surnames, 1200 masculine and 1379 feminine
// two-character given names, UTF-8, every character 3 bytes. An entry may
// stand at more than one position; each position counts.
namespace name_tables {

struct NameList {
    const char* const* entries;
    std::size_t size;

    // The entry at a position below size.
    const char* operator[](std::size_t position) const { return entries[position]; }
};

NameList singleSurnames();
NameList compoundSurnames();
NameList maleGivenNames();
NameList femaleGivenNames();

}  // namespace name_tables
