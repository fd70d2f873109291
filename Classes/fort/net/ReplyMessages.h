#pragma once

#include <json/value.h>

#include <string>
#include <vector>

namespace fort {

// The messages of one reply text, in delivery order.
struct ReplyMessages {
    std::vector<Json::Value> messages;
    // Why the text, or part of a batch, was refused; empty when nothing was.
    std::string refusal;
};

// Parses a reply text (JSON, comments allowed). An object is one message,
// except a batch ("cid" "cmbmsg"), whose members "c0" .. "c<nums-1>" are the
// messages, delivered in index order. Anything but an object gives none.
// Members that a batch declares but lacks, and members that are not
// objects, are left out and reported in `refusal` (one line however many);
// the members it holds are delivered whatever count it declares, and the
// work is bounded by the members it holds. A count below 0 refuses the batch.
ReplyMessages parseReplyMessages(const std::string& text);

// A member read as text: strings as they are, numbers and booleans written
// out, anything else (objects, arrays, null, a missing key) "".
std::string messageText(const Json::Value& value);

}  // namespace fort
