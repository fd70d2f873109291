/*
 * Converts journal records to bytes and back. encodeJournal() writes fields with putInt() and
 * putText(), and decodeJournal() reads them in the same order through a Cursor, then checks the
 * texts. Records carry no marker to search for, so decoding cannot resume behind a damaged one. A
 * change to the order or width of a field must be made on both sides, and files already written
 * would no longer decode.
 */
#include "fort/net/RequestJournal.h"

namespace fort {

namespace {

void putInt(engine::Bytes& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first, whatever the byte order of the machine: 258 becomes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

void putText(engine::Bytes& out, const std::string& text) {
    putInt(out, static_cast<std::int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// A little-endian reader that never reads past its end.
class Cursor {
public:
    Cursor(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_at == m_size; }

    bool readInt(std::int32_t* value) {
        // m_at never passes m_size, so the subtraction cannot wrap.
        if (m_size - m_at < 4) {
            return false;
        }
        std::uint32_t bits = 0;
        // Goes from the highest byte down, so the first byte in the file ends up lowest.
        for (int i = 3; i >= 0; --i) {
            bits = (bits << 8) | m_data[m_at + static_cast<std::size_t>(i)];
        }
        m_at += 4;
        *value = static_cast<std::int32_t>(bits);
        return true;
    }

    // A length-prefixed text; false for a negative length or one past the end.
    bool readText(std::string* text) {
        std::int32_t length = 0;
        // Comparing with the room left avoids a sum that could overflow. On failure the length
        // itself may already be consumed, so the caller must stop reading.
        if (!readInt(&length) || length < 0 || static_cast<std::size_t>(length) > m_size - m_at) {
            return false;
        }
        text->assign(reinterpret_cast<const char*>(m_data + m_at), static_cast<std::size_t>(length));
        m_at += static_cast<std::size_t>(length);
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The builders encode every free text, so a stored parameter text is
// printable ASCII without spaces.
bool isParamText(const std::string& params) {
    for (const char c : params) {
        const auto byte = static_cast<unsigned char>(c);
        // An unescaped '#' would start a URL fragment and cut the parameters off there. An empty
        // text passes.
        if (byte <= ' ' || byte >= 0x7f || c == '#') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isScriptName(const std::string& path) {
    if (path.empty() || path.size() > 64) {
        return false;
    }
    // Slashes, colons and percent signs all fail, so the name stays a single path segment.
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return path.find("..") == std::string::npos;
}

engine::Bytes encodeJournal(const std::vector<JournalRecord>& records) {
    engine::Bytes out;
    for (const JournalRecord& record : records) {
        // A post record with path "a.php" and params "x=1" takes 4 + 4 + 5 + 4 + 3 = 20 bytes.
        putInt(out, record.isPost ? 1 : 0);
        putText(out, record.path);
        putText(out, record.params);
    }
    return out;
}

DecodedJournal decodeJournal(const std::uint8_t* data, std::size_t size) {
    DecodedJournal journal;
    Cursor cursor(data, size);
    while (!cursor.atEnd()) {
        // Tested only while bytes remain, so a file with exactly kMaxJournalRecords records
        // decodes without damage.
        if (journal.records.size() == kMaxJournalRecords) {
            journal.damage = "more records than a journal may hold";
            break;
        }
        std::int32_t isPost = 0;
        JournalRecord record;
        if (!cursor.readInt(&isPost) || !cursor.readText(&record.path) || !cursor.readText(&record.params)) {
            journal.damage = "a record is cut short or its length runs past the file";
            break;
        }
        if (!isScriptName(record.path) || !isParamText(record.params)) {
            journal.damage = "a record holds a path or parameters no request can carry";
            break;
        }
        // Any positive number counts as a post; zero and negative numbers do not.
        record.isPost = isPost > 0;
        journal.records.push_back(std::move(record));
    }
    return journal;
}

engine::Bytes encodeJournalCount(int count) {
    engine::Bytes out;
    putInt(out, count);
    return out;
}

}  // namespace fort
