/*
 * Tests the two steps from a reply body to its messages: unframeReply turns a decimal length, a
 * space and a zlib stream into text, and parseReplyMessages splits JSON text into messages. The
 * framing tests build their bodies with zlibOf and go through unframe, while the message tests
 * start from plain JSON, so a failure points to one step. Refusals are matched by a fragment of
 * their reason.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <string>

#include "fort/net/ReplyFrame.h"
#include "fort/net/ReplyMessages.h"

namespace {

using namespace std::string_literals;

// size enters compress as the room in out, which compressBound makes enough for the worst case,
// and comes back as the bytes written. Without the resize, zero bytes would trail the stream.
std::string zlibOf(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

std::optional<std::string> unframe(const std::string& body, std::string* reason = nullptr,
                                   bool* overLimit = nullptr) {
    return fort::unframeReply(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), reason, overLimit);
}

TEST(ReplyFrame, TextsComeOutAsTheFramingSays) {
    const std::string json = R"({"cid":"time","curtime":5})";
    const std::string stream = zlibOf(json);
    struct Case {
        const char* label;
        std::string body;
        std::string text;
    };
    // The declared length is a cap, not a promise: the JSON has 26 bytes, so 6 yields its first 6
    // and 5000 yields all 26. Leading digits are enough, so "26abc" counts as 26. When the length
    // reads as 0 or starts with no digit, the body comes back whole, prefix included.
    const Case cases[] = {
        {"framed", std::to_string(json.size()) + " " + stream, json},
        {"no space: the body itself", json, json},
        {"a length that reads as 0", "0 " + json, "0 " + json},
        {"a length text that is not a number", "x12 " + json, "x12 " + json},
        {"declared shorter: cut at the length", "6 " + stream, json.substr(0, 6)},
        {"declared longer: the whole text", "5000 " + stream, json},
        {"digits then other bytes in the length", std::to_string(json.size()) + "abc " + stream, json},
        {"a zero byte ends the text", "9 " + zlibOf("abc\0def"s), "abc"},
        {"empty body", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<std::string> text = unframe(c.body);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.text);
    }
}

TEST(ReplyFrame, BadFramesAreRefusedWithAReason) {
    const std::string stream = zlibOf(std::string(2000, 'x'));
    struct Case {
        const char* label;
        std::string body;
        const char* reason;
        bool overLimit;
    };
    // The limit holds for a declared length and for a body without a space alike, and a number too
    // big for an integer must not wrap round to a small one that passes. Damaged streams are
    // refused too, but with overLimit false.
    const Case cases[] = {
        {"length past the limit", std::to_string(fort::kMaxReplyTextBytes + 1) + " " + stream,
         "declared length is over the limit", true},
        {"a length that overflows", "99999999999999999999999999 " + stream, "declared length is over the limit",
         true},
        {"an unframed body past the limit", std::string(fort::kMaxReplyTextBytes + 1, '{'),
         "unframed body is over the limit", true},
        {"not a zlib stream", "10 \x01\x02 not zlib", "does not inflate", false},
        {"cut short", "2000 " + stream.substr(0, stream.size() / 2), "ends early", false},
        {"nothing after the space", "10 ", "ends early", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string reason;
        // Starts as the opposite of the expected value, so the check below passes only if the call
        // writes the flag.
        bool overLimit = !c.overLimit;
        EXPECT_FALSE(unframe(c.body, &reason, &overLimit).has_value());
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(overLimit, c.overLimit);
    }
}

TEST(ReplyFrame, AStreamLargerThanTheLimitStopsAtTheDeclaredLength) {
    // A small stream that inflates far beyond what was declared.
    const std::string bomb = zlibOf(std::string(fort::kMaxReplyTextBytes * 2, 'a'));
    // A declared length equal to the limit is still accepted. The stream holds twice as many
    // bytes, and the surplus is dropped without being an error.
    const std::optional<std::string> text = unframe(std::to_string(fort::kMaxReplyTextBytes) + " " + bomb);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), fort::kMaxReplyTextBytes);
}

TEST(ReplyMessages, ObjectsAndBatchesGiveTheirMessagesInOrder) {
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> cids;
        const char* refusal;  // "" when nothing is refused
    };
    // A batch has the cid cmbmsg, a count in nums and members c0, c1 and so on. A refusal does not
    // discard what was found: nums 4 with c0 and c2 gives a and c, and reports 4 - 2 = 2 missing.
    // Order follows the number in the key, so c10 comes after c2, although a sort by text would
    // put it before. The 100000 open brackets must end as a refusal, not exhaust the stack.
    const Case cases[] = {
        {"one message", R"({"cid":"time"})", {"time"}, ""},
        {"a batch", R"({"cid":"cmbmsg","nums":3,"c0":{"cid":"a"},"c1":{"cid":"b"},"c2":{"cid":"c"}})",
         {"a", "b", "c"}, ""},
        {"count as text", R"({"cid":"cmbmsg","nums":"2","c0":{"cid":"a"},"c1":{"cid":"b"}})", {"a", "b"}, ""},
        {"fewer declared than held", R"({"cid":"cmbmsg","nums":1,"c0":{"cid":"a"},"c1":{"cid":"b"}})", {"a"}, ""},
        {"more declared than held", R"({"cid":"cmbmsg","nums":4,"c0":{"cid":"a"},"c2":{"cid":"c"}})", {"a", "c"},
         "2 are missing"},
        {"a member that is not an object", R"({"cid":"cmbmsg","nums":2,"c0":7,"c1":{"cid":"b"}})", {"b"},
         "1 are not objects"},
        {"a negative count", R"({"cid":"cmbmsg","nums":-1,"c0":{"cid":"a"}})", {}, "declares -1"},
        {"a count that lies, with members", R"({"cid":"cmbmsg","nums":2000000000,"c1":{"cid":"b"},"c0":{"cid":"a"}})",
         {"a", "b"}, "1999999998 are missing"},
        {"a count that lies, without members", R"({"cid":"cmbmsg","nums":2000000000})", {}, "declares 2000000000"},
        {"members in index order, not key order",
         R"({"cid":"cmbmsg","nums":11,"c10":{"cid":"k"},"c2":{"cid":"c"},"c1":{"cid":"b"},"c0":{"cid":"a"}})",
         {"a", "b", "c", "k"}, "7 are missing"},
        {"keys that only look like members", R"({"cid":"cmbmsg","nums":3,"c01":{"cid":"x"},"c1x":{"cid":"y"},"c":{},"c0":{"cid":"a"}})",
         {"a"}, "2 are missing"},
        {"comments are allowed", "// note\n{\"cid\":\"time\" /* now */}", {"time"}, ""},
        {"an array", "[1,2,3]", {}, "not one JSON object"},
        {"a number", "12", {}, "not one JSON object"},
        {"not JSON", "{\"cid\":", {}, "not JSON"},
        {"empty", "", {}, "not JSON"},
        {"nested too deep", std::string(100000, '[') , {}, "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fort::ReplyMessages reply = fort::parseReplyMessages(c.text);
        std::vector<std::string> cids;
        // The const reference selects the const lookup of jsoncpp, which gives a null value for an
        // absent cid; the non-const one would insert the member.
        for (const Json::Value& message : reply.messages) {
            cids.push_back(fort::messageText(message["cid"]));
        }
        EXPECT_EQ(cids, c.cids);
        if (*c.refusal) {
            EXPECT_NE(reply.refusal.find(c.refusal), std::string::npos) << reply.refusal;
        } else {
            EXPECT_EQ(reply.refusal, "");
        }
    }
}

TEST(ReplyMessages, AMessageIsDeliveredUnchanged) {
    const fort::ReplyMessages reply = fort::parseReplyMessages(R"({"x":1})");
    ASSERT_EQ(reply.messages.size(), 1u);
    EXPECT_EQ(reply.messages[0].getMemberNames(), std::vector<std::string>{"x"});  // no "cid" added by the lookup
}

}  // namespace
