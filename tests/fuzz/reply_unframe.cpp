// Reads arbitrary bytes as a reply body, as the client does with every reply:
// unframed, then parsed into messages. Nothing may crash, and no text may
// grow past the limit however large the declared length or the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fort/net/ReplyFrame.h"
#include "fort/net/ReplyMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string reason;
    const auto text = fort::unframeReply(data, size, &reason);
    if (!text) {
        if (reason.empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    if (text->size() > fort::kMaxReplyTextBytes) {
        std::abort();
    }
    const fort::ReplyMessages reply = fort::parseReplyMessages(*text);
    // Every message a batch delivers is a member the text holds: at least
    // seven bytes ("c0":{}) each, whatever count the batch declares.
    if (reply.messages.size() > 1 && reply.messages.size() * 7 > text->size()) {
        std::abort();
    }
    for (const Json::Value& message : reply.messages) {
        if (!message.isObject()) {
            std::abort();  // listeners read every message by key
        }
        (void)fort::messageText(message["cid"]);
    }
    return 0;
}
