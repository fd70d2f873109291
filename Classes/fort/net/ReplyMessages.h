#pragma once

#include <json/value.h>

#include <string>
#include <vector>

namespace fort {

// The most messages one batch may declare; a larger count is refused whole.
constexpr int kMaxBatchMessages = 4096;

// The messages of one reply text, in delivery order.
struct ReplyMessages {
    std::vector<Json::Value> messages;
    // Why the text, or part of a batch, was refused; empty when nothing was.
    std::string refusal;
};

// Parses a reply text (JSON, comments allowed). An object is one message,
// except a batch ("cid" "cmbmsg"), whose members "c0" .. "c<nums-1>" are the
// messages. Anything but an object gives none. Members that a batch declares
// but lacks, and members that are not objects, are left out and reported in
// `refusal`; a count below 0 or above kMaxBatchMessages refuses the batch.
ReplyMessages parseReplyMessages(const std::string& text);

// A member read as text: strings as they are, numbers and booleans written
// out, anything else (objects, arrays, null, a missing key) "".
std::string messageText(const Json::Value& value);

}  // namespace fort
