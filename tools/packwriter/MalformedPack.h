#pragma once

// Damaged packs, for the tests of the reader's refusals.

#include <optional>
#include <string>
#include <vector>

#include "tools/packwriter/PackWriter.h"

namespace packwriter {

enum class PackFault {
    TruncatedHeader,     // fewer than the 12 header bytes
    IndexPastEnd,        // packed index length beyond the end of the file
    LyingIndexLength,    // stated index length one more than the index inflates to
    EntriesPastIndex,    // one entry more than the index holds
    LongName,            // an entry with a name of 260 bytes
    BodyPastEnd,         // an entry whose body lies beyond the end of the file
    WrongInflateLength,  // a deflated body that inflates to one byte less than its size
    IndexBomb,           // an index that inflates to more than the reader's cap
    BodyBomb,            // a deflated body whose size is over the reader's cap
};

struct PackFaultName {
    PackFault fault;
    const char* name;
};

// Every fault with its command-line name ("truncated-header", ...).
const std::vector<PackFaultName>& packFaultNames();
std::optional<PackFault> packFaultByName(const std::string& name);

// The pack's bytes with the fault in them. Faults that need an entry of their
// own add one, so any pack (even an empty one) can carry each fault.
engine::Bytes encodeMalformedPack(RawPack pack, PackFault fault);

// The name of the entry a fault adds, or "" when it adds none.
std::string faultEntryName(PackFault fault);

}  // namespace packwriter
