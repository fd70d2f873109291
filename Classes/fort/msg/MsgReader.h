#pragma once

#include <json/value.h>

#include <string>

namespace fort {

// Reads the fields of one server message, which is outside input. Numbers
// are read leniently, as the protocol reads them (a text like a decimal
// prefix, a 32-bit integer as it is, anything else 0); a field that is
// there but is no number, or whose number is beyond 32 bits, is noted and
// logged once per message. Fields a message cannot do without are read with
// `required`: a missing or unreadable one refuses the message, and the
// handler then changes nothing.
class MsgReader {
public:
    // `message` is a JSON object and outlives the reader.
    MsgReader(const Json::Value& message, const char* kind) : m_message(message), m_kind(kind) {}
    ~MsgReader();
    MsgReader(const MsgReader&) = delete;
    MsgReader& operator=(const MsgReader&) = delete;

    // 0 when missing.
    int number(const char* key);
    // The number, refusing the message when it is missing or no number (0 then).
    int required(const char* key);
    // The same, also refusing a number outside [low, high] (0 then).
    int requiredIn(const char* key, int low, int high);
    // An amount that cannot be below 0: a negative one is read as 0 (logged).
    int amount(const char* key);

    // Texts as received (numbers written out); "" when missing.
    std::string text(const char* key) const;
    // URL-decoded.
    std::string decodedText(const char* key) const;

    // Refuses the message with a reason (the first one is kept).
    void refuse(const std::string& reason);
    // Whether the message is refused; the first call on a refused message logs why.
    bool refused();
    // The message kind the log lines name.
    const char* kind() const { return m_kind; }

private:
    void note(const char* key, const char* problem);

    const Json::Value& m_message;
    const char* const m_kind;
    std::string m_refusal;
    bool m_refusalLogged = false;
    // The fields read as 0 or clamped, for one log line.
    std::string m_notes;
};

}  // namespace fort
