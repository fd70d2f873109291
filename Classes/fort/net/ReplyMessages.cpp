#include "fort/net/ReplyMessages.h"

#include <json/reader.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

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

// The index of a member key "c<index>", written without leading zeros, as
// the batch names its messages; -1 for any other key.
int memberIndex(const std::string& key) {
    if (key.size() < 2 || key.size() > 11 || key[0] != 'c' || (key[1] == '0' && key.size() > 2)) {
        return -1;
    }
    long long index = 0;
    for (std::size_t i = 1; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') {
            return -1;
        }
        index = index * 10 + (key[i] - '0');
    }
    return index > INT_MAX ? -1 : static_cast<int>(index);
}

void splitBatch(const Json::Value& batch, ReplyMessages* out) {
    const int declared = getAsInt(batch["nums"]);
    if (declared < 0) {
        out->refusal = "the batch declares " + std::to_string(declared) + " messages";
        return;
    }
    // Walk the members the object holds, not the count it declares: a count
    // that lies costs nothing.
    std::vector<std::pair<int, const Json::Value*>> members;
    long long foreign = 0;
    for (Json::Value::const_iterator it = batch.begin(); it != batch.end(); ++it) {
        const int index = memberIndex(it.name());
        if (index < 0 || index >= declared) {
            continue;
        }
        if (it->isObject()) {
            members.emplace_back(index, &*it);
        } else {
            ++foreign;  // listeners read members by key
        }
    }
    std::sort(members.begin(), members.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& member : members) {
        out->messages.push_back(*member.second);
    }
    const long long missing = static_cast<long long>(declared) - static_cast<long long>(members.size()) - foreign;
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
