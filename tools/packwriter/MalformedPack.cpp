/*
 * Builds packs that are broken in one chosen way and otherwise well formed. An entry is added
 * first where the fault needs one, then the counts are derived, then a count may be bent, and last
 * the encoded bytes may be cut or patched. The order matters: recount() would undo a bent count,
 * and a header field can be patched only once the bytes exist.
 */
#include "tools/packwriter/MalformedPack.h"

#include "pack/PackFormat.h"

namespace packwriter {

namespace {

engine::Bytes textBytes(const std::string& text) {
    return engine::Bytes(text.begin(), text.end());
}

void patchHeaderField(engine::Bytes& pack, std::size_t offset, std::uint32_t value) {
    pack::writeLittleEndian32(pack.data() + offset, value);
}

// Adds the entry that carries an entry-level fault.
void addFaultEntry(RawPack& pack, PackFault fault) {
    const std::string name = faultEntryName(fault);
    switch (fault) {
        case PackFault::EntriesPastIndex:
        case PackFault::LongName:
            appendEntry(pack, name, 1, textBytes("x"));
            break;
        case PackFault::BodyPastEnd:
            // The body is said to start where the data area now ends, yet none of its 10 bytes are
            // appended.
            pack.entries.push_back({name, 10, 10, static_cast<std::uint32_t>(pack.dataArea.size())});
            break;
        case PackFault::WrongInflateLength:
            // The stated size is 1001 while the stream inflates to 1000.
            appendEntry(pack, name, 1001, deflateBytes(engine::Bytes(1000, 'a')));
            break;
        case PackFault::BodyBomb:
            // Here the stated size is true: the body really inflates to one byte over the cap.
            appendEntry(pack, name, pack::kMaxFileSize + 1, deflateBytes(engine::Bytes(pack::kMaxFileSize + 1, 0)));
            break;
        default:
            break;
    }
}

}  // namespace

const std::vector<PackFaultName>& packFaultNames() {
    static const std::vector<PackFaultName> names = {
        {PackFault::TruncatedHeader, "truncated-header"},
        {PackFault::IndexPastEnd, "index-past-end"},
        {PackFault::LyingIndexLength, "lying-index-length"},
        {PackFault::EntriesPastIndex, "entries-past-index"},
        {PackFault::LongName, "long-name"},
        {PackFault::BodyPastEnd, "body-past-end"},
        {PackFault::WrongInflateLength, "wrong-inflate-length"},
        {PackFault::IndexBomb, "index-bomb"},
        {PackFault::BodyBomb, "body-bomb"},
    };
    return names;
}

// The match is exact, case included; an unknown name gives nullopt.
std::optional<PackFault> packFaultByName(const std::string& name) {
    for (const auto& entry : packFaultNames()) {
        if (name == entry.name) {
            return entry.fault;
        }
    }
    return std::nullopt;
}

std::string faultEntryName(PackFault fault) {
    switch (fault) {
        case PackFault::EntriesPastIndex:
            return "entries-past-index.txt";
        case PackFault::LongName:
            // The four characters of ".txt" are taken off the run of letters, so the whole name is
            // just one byte over the limit.
            return std::string(pack::kMaxNameLength + 1 - 4, 'n') + ".txt";
        case PackFault::BodyPastEnd:
            return "past-end.txt";
        case PackFault::WrongInflateLength:
            return "inflate.txt";
        case PackFault::BodyBomb:
            return "bomb.bin";
        default:
            return {};
    }
}

engine::Bytes encodeMalformedPack(RawPack pack, PackFault fault) {
    addFaultEntry(pack, fault);
    if (fault == PackFault::IndexBomb) {
        // Pads the plain index to one byte over the cap, given a pack that comes without padding
        // and with an index below that size. The recount that follows includes the padding, so the
        // stated length stays true.
        pack.indexPadding = pack::kMaxIndexLength + 1 - encodeIndex(pack).size();
    }
    recount(pack);
    if (fault == PackFault::EntriesPastIndex) {
        pack.entryCount += 1;
    } else if (fault == PackFault::LyingIndexLength) {
        pack.indexLength += 1;
    }
    engine::Bytes bytes = encodePack(pack);
    if (fault == PackFault::TruncatedHeader) {
        bytes.resize(pack::kHeaderSize - 5);
    } else if (fault == PackFault::IndexPastEnd) {
        // Offset 8 is the third header field, after the entry count at 0 and the plain index
        // length at 4.
        const std::uint32_t packedLength = pack::readLittleEndian32(bytes.data() + 8);
        // The new length is one more than all the bytes after the header. With a packed index of
        // 50 bytes and 100 bytes of data, the field says 151 where 150 follow.
        patchHeaderField(bytes, 8, packedLength + static_cast<std::uint32_t>(pack.dataArea.size()) + 1);
    }
    return bytes;
}

}  // namespace packwriter
