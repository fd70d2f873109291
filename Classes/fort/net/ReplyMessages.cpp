#include "fort/net/ReplyMessages.h"

#include <json/reader.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "fort/util/Utils.h"

namespace fort {

namespace {

constexpr const char* kBatchCid = "cmbmsg";
// Deep nesting is refused by the parser instead of exhausting the stack.
constexpr int kMaxJsonDepth = 256;

bool parseObject(const std::string& text, Json::Value* value, std::string* reason) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    builder["stackLimit"] = kMaxJsonDepth;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), value, &errors);
    } catch (const std::exception& failure) {
        // The library throws when the nesting limit is passed.
        errors = failure.what();
    }
    if (!parsed) {
        *reason = "the reply is not JSON";
        return false;
    }
    if (!value->isObject()) {
        *reason = "the reply is not one JSON object";
        return false;
    }
    return true;
}

void splitBatch(const Json::Value& batch, ReplyMessages* out) {
    const int declared = getAsInt(batch["nums"]);
    if (declared < 0 || declared > kMaxBatchMessages) {
        out->refusal = "the batch declares " + std::to_string(declared) + " messages";
        return;
    }
    int missing = 0;
    int foreign = 0;
    char key[16];
    for (int index = 0; index < declared; ++index) {
        std::snprintf(key, sizeof key, "c%d", index);
        const Json::Value* const member = batch.find(key, key + std::char_traits<char>::length(key));
        if (!member) {
            ++missing;
        } else if (!member->isObject()) {
            ++foreign;  // listeners read members by key
        } else {
            out->messages.push_back(*member);
        }
    }
    if (missing > 0 || foreign > 0) {
        out->refusal = "the batch declares " + std::to_string(declared) + " messages; " + std::to_string(missing) +
                       " are missing and " + std::to_string(foreign) + " are not objects";
    }
}

}  // namespace

std::string messageText(const Json::Value& value) {
    if (value.isString() || value.isNumeric() || value.isBool()) {
        return value.asString();
    }
    return std::string();
}

ReplyMessages parseReplyMessages(const std::string& text) {
    ReplyMessages out;
    Json::Value value;
    if (!parseObject(text, &value, &out.refusal)) {
        return out;
    }
    const Json::Value& object = value;  // const: a lookup must not add a member
    if (messageText(object["cid"]) == kBatchCid) {
        splitBatch(value, &out);
    } else {
        out.messages.push_back(std::move(value));
    }
    return out;
}

}  // namespace fort
