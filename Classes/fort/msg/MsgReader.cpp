/*
 * Reads message fields in two ways that share one classification. Lenient reads always return a
 * number and collect notes, which the destructor logs as one line; strict reads record a refusal,
 * which the handler has to query with refused() before it changes any state. The reader itself
 * does not stop a handler that skips that check.
 */
#include "fort/msg/MsgReader.h"

#include <climits>

#include "engine/base/Log.h"
#include "fort/net/ReplyMessages.h"
#include "fort/util/UrlCodec.h"
#include "fort/util/Utils.h"
#include "lumen/table/CellNumber.h"

namespace fort {

namespace {

enum class NumberShape { Missing, Whole, Clamped, NotANumber };

// Size is judged differently by type: the JSON integer 3000000000 counts as NotANumber, while the
// same digits as text are Clamped. Doubles, booleans and null are NotANumber too.
NumberShape shapeOf(const Json::Value& value) {
    switch (value.type()) {
        case Json::intValue: {
            const Json::LargestInt number = value.asLargestInt();
            return number >= INT_MIN && number <= INT_MAX ? NumberShape::Whole : NumberShape::NotANumber;
        }
        case Json::uintValue:
            return value.asLargestUInt() <= static_cast<Json::LargestUInt>(INT_MAX) ? NumberShape::Whole
                                                                                   : NumberShape::NotANumber;
        case Json::stringValue: {
            const lumen::CellNumber number = lumen::readCellNumber(value.asString().c_str());
            if (number.form == lumen::CellNumber::Form::None) {
                return NumberShape::NotANumber;
            }
            return number.clamped ? NumberShape::Clamped : NumberShape::Whole;
        }
        default:
            return NumberShape::NotANumber;
    }
}

NumberShape shapeOf(const Json::Value& message, const char* key) {
    // A key that is present with a null value is not Missing, so it gets a note where an absent
    // key gets none.
    return message.isMember(key) ? shapeOf(message[key]) : NumberShape::Missing;
}

}  // namespace

// Runs on every way out of a handler, so notes are logged even after an early return.
MsgReader::~MsgReader() {
    if (!m_notes.empty()) {
        engine::logWarning("server message %s:%s", m_kind, m_notes.c_str());
    }
}

int MsgReader::number(const char* key) {
    const NumberShape shape = shapeOf(m_message, key);
    if (shape == NumberShape::NotANumber) {
        note(key, "no 32-bit number, read as 0");
    } else if (shape == NumberShape::Clamped) {
        note(key, "beyond 32 bits, clamped");
    }
    return getAsInt(m_message[key]);
}

int MsgReader::required(const char* key) {
    const NumberShape shape = shapeOf(m_message, key);
    if (shape == NumberShape::Missing) {
        refuse(std::string("no \"") + key + "\"");
        return 0;
    }
    // Stricter than number(): a clamped value is refused as well, since it is not what the server
    // sent.
    if (shape != NumberShape::Whole) {
        refuse(std::string("\"") + key + "\" is no 32-bit number");
        return 0;
    }
    return getAsInt(m_message[key]);
}

int MsgReader::requiredIn(const char* key, int low, int high) {
    const int value = required(key);
    if (value >= low && value <= high) {
        return value;
    }
    // After a failed required() the value is 0. If 0 is out of range this second refusal is
    // dropped in favour of the first; if 0 is in range it is returned above with the refusal
    // already recorded.
    refuse(std::string("\"") + key + "\" " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
           std::to_string(high));
    return 0;
}

// A value of -5 comes back as 0 with a note; the message is not refused.
int MsgReader::amount(const char* key) {
    const int value = number(key);
    if (value < 0) {
        note(key, "negative, read as 0");
        return 0;
    }
    return value;
}

std::string MsgReader::text(const char* key) const {
    return messageText(m_message[key]);
}

std::string MsgReader::decodedText(const char* key) const {
    return UrlDecode(text(key));
}

void MsgReader::refuse(const std::string& reason) {
    if (m_refusal.empty()) {
        m_refusal = reason;
    }
}

bool MsgReader::refused() {
    if (m_refusal.empty()) {
        return false;
    }
    // Handlers may ask repeatedly; the flag keeps the reason to one log line per message.
    if (!m_refusalLogged) {
        m_refusalLogged = true;
        engine::logWarning("server message %s refused, nothing changed: %s", m_kind, m_refusal.c_str());
    }
    return true;
}

void MsgReader::note(const char* key, const char* problem) {
    // Each note starts with a space and ends with a semicolon, so they join up directly behind the
    // colon of the log line.
    m_notes += std::string(" \"") + key + "\" " + problem + ";";
}

}  // namespace fort
