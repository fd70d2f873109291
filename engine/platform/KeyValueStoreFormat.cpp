/*
 * Turns a set of typed key/value entries into the bytes of a store file and back. Encoding appends
 * magic, count and entries to one buffer, then a checksum over all of it. Decoding tests size and
 * magic first, then the checksum, and only then reads the entries through a bounds-checked cursor.
 * A failure at any stage gives nullopt and a reason, so a caller never receives a partly read set.
 */
#include "engine/platform/KeyValueStoreFormat.h"

#include <zlib.h>

#include <cstring>

namespace engine {

namespace {

constexpr char kMagic[4] = {'V', 'K', 'V', '1'};
constexpr std::size_t kChecksumSize = 4;

// Writes the low byte first whatever the machine's own order: 258 goes out as 02 01 00 00, and
// read32 puts it together again.
void put32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void putText(Bytes& out, const std::string& text) {
    put32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

std::uint32_t checksumOf(const std::uint8_t* data, std::size_t length) {
    return static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(length)));
}

// Reads forward through the body of a store file; any read past its end fails.
class Cursor {
public:
    Cursor(const std::uint8_t* data, std::size_t length) : m_data(data), m_length(length) {}

    bool atEnd() const { return m_at == m_length; }

    bool read8(std::uint8_t& value) {
        if (m_length - m_at < 1) {
            return false;
        }
        value = m_data[m_at++];
        return true;
    }

    bool read32(std::uint32_t& value) {
        if (m_length - m_at < 4) {
            return false;
        }
        value = 0;
        for (int i = 3; i >= 0; --i) {
            value = value << 8 | m_data[m_at + static_cast<std::size_t>(i)];
        }
        m_at += 4;
        return true;
    }

    bool readText(std::string& text) {
        std::uint32_t length = 0;
        // The length comes from the file. Comparing it with what is left, instead of adding it to
        // m_at, keeps a huge value such as 4294967295 from wrapping where size_t has 32 bits.
        if (!read32(length) || m_length - m_at < length) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(m_data + m_at), length);
        m_at += length;
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_length;
    // Stays at or below m_length, because each read checks what is left before moving on; m_length
    // - m_at therefore can't wrap below zero.
    std::size_t m_at = 0;
};

// One entry: type, key, then the value in the type's form.
bool readEntry(Cursor& cursor, std::string& key, KeyValueStore::Value& value) {
    std::uint8_t type = 0;
    if (!cursor.read8(type) || !cursor.readText(key)) {
        return false;
    }
    // A byte that matches no enumerator passes through the switch to the final return false.
    value.type = static_cast<KeyValueStore::Type>(type);
    switch (value.type) {
        case KeyValueStore::Type::Integer: {
            std::uint32_t bits = 0;
            if (!cursor.read32(bits)) {
                return false;
            }
            // Undoes the encoder's unsigned cast: -1 is stored as FF FF FF FF and comes back as
            // -1.
            value.integer = static_cast<std::int32_t>(bits);
            return true;
        }
        case KeyValueStore::Type::Bool: {
            std::uint8_t flag = 0;
            if (!cursor.read8(flag) || flag > 1) {
                return false;
            }
            value.integer = flag;
            return true;
        }
        case KeyValueStore::Type::String:
            return cursor.readText(value.text);
    }
    return false;
}

}  // namespace

Bytes encodeKeyValues(const KeyValueStore::Values& values) {
    Bytes out(kMagic, kMagic + sizeof(kMagic));
    put32(out, static_cast<std::uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        out.push_back(static_cast<std::uint8_t>(value.type));
        putText(out, key);
        if (value.type == KeyValueStore::Type::String) {
            putText(out, value.text);
        } else if (value.type == KeyValueStore::Type::Bool) {
            // Any nonzero integer becomes 1, since readEntry refuses a flag above 1.
            out.push_back(value.integer ? 1 : 0);
        } else {
            put32(out, static_cast<std::uint32_t>(value.integer));
        }
    }
    // The checksum is computed before put32 appends anything, so it covers every byte but its own
    // four.
    put32(out, checksumOf(out.data(), out.size()));
    return out;
}

std::optional<KeyValueStore::Values> decodeKeyValues(const Bytes& bytes, std::string& reason) {
    // An empty store is the smallest file, 4 + 4 + 4 = 12 bytes. The size test also keeps the
    // subtractions below from wrapping and guarantees that the checksum and the count can be read,
    // which is why those two reads go untested.
    if (bytes.size() < sizeof(kMagic) + 4 + kChecksumSize || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        reason = "not a store file";
        return std::nullopt;
    }
    const std::size_t bodyLength = bytes.size() - kChecksumSize;
    Cursor trailer(bytes.data() + bodyLength, kChecksumSize);
    std::uint32_t stored = 0;
    trailer.read32(stored);
    if (stored != checksumOf(bytes.data(), bodyLength)) {
        reason = "checksum mismatch";
        return std::nullopt;
    }
    Cursor cursor(bytes.data() + sizeof(kMagic), bodyLength - sizeof(kMagic));
    std::uint32_t count = 0;
    cursor.read32(count);
    KeyValueStore::Values values;
    // The count reserves no memory. One that is too high just ends at the first entry that can't
    // be read, numbered from 0 in the reason.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key;
        KeyValueStore::Value value;
        if (!readEntry(cursor, key, value)) {
            reason = "bad entry " + std::to_string(i);
            return std::nullopt;
        }
        if (!values.emplace(std::move(key), std::move(value)).second) {
            reason = "repeated key";
            return std::nullopt;
        }
    }
    // Without this, a count lower than the entries present would silently drop the rest.
    if (!cursor.atEnd()) {
        reason = "bytes after the last entry";
        return std::nullopt;
    }
    return values;
}

}  // namespace engine
