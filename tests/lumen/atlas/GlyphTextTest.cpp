#include <gtest/gtest.h>

#include "lumen/atlas/GlyphText.h"

namespace {

using engine::Color3B;
using lumen::MarkupItem;

TEST(GetWordLen, FollowsTheLeadByteAndNeverPassesTheEnd) {
    const struct {
        std::string text;
        std::size_t at;
        std::size_t length;
    } cases[] = {
        {"a", 0, 1},
        {"\xC3\xA9", 0, 2},
        {"\xE4\xB8\xAD", 0, 3},
        {"\xF0\x9F\x98\x80", 0, 4},
        {"\xA9x", 0, 1},                      // a continuation byte on its own
        {"\xE4\xB8", 0, 2},                   // announces 3, 2 remain
        {"x\xF0", 1, 1},                      // announces 4 at the very end
        {"\xFE\x80\x80\x80\x80\x80\x80\x80", 0, 7},
        {"\xFF\x80\x80\x80\x80\x80\x80\x80\x80", 0, 7},  // announces 8, the buffer holds 7
        {"\xFF", 0, 1},
        {"ab", 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lumen::getWordLen(c.text, c.at), c.length) << testing::PrintToString(c.text);
    }
}

TEST(IsWellFormedCharacter, AcceptsExactlyOneUtf8Sequence) {
    const struct {
        std::string text;
        bool wellFormed;
    } cases[] = {
        {"a", true},           {"\xE4\xB8\xAD", true},  {"\xF0\x9F\x98\x80", true}, {"", false},
        {"ab", false},         {"\xE4\xB8", false},     {"\xC0\x80", false},        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false}, {"\x80", false},   {"\xFF", false},            {"\xE4" "a" "b", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lumen::isWellFormedCharacter(c.text), c.wellFormed) << testing::PrintToString(c.text);
    }
}

// Each drawn character as text, with its colour as "rrggbb:" when not white,
// and line breaks as "|".
std::string describe(const std::string& text) {
    std::string out;
    for (const MarkupItem& item : lumen::parseMarkup(text)) {
        if (item.kind == MarkupItem::Kind::LineBreak) {
            out += "| ";
            continue;
        }
        if (item.color != Color3B::white()) {
            char colour[8];
            std::snprintf(colour, sizeof colour, "%02x%02x%02x", item.color.r, item.color.g, item.color.b);
            out += std::string(colour) + ":";
        }
        out += text.substr(item.offset, item.length) + " ";
    }
    return out;
}

TEST(ParseMarkup, ColoursEscapesAndCutsAsTheLabelDraws) {
    const struct {
        std::string text;
        std::string drawn;
    } cases[] = {
        {"#ff0000abc#00ff00de", "ff0000:a ff0000:b ff0000:c 00ff00:d 00ff00:e "},
        {"a##b", "a # b "},
        {"ab#12", "a b "},              // fewer than six bytes after "#": the rest is not drawn
        {"ab#12345", "a b "},
        {"#zz1234", "z z 1 2 3 4 "},     // not a colour: the "#" alone is dropped
        {"ab#", "a b "},
        {"#AbCdEfx", "abcdef:x "},
        {"a\nb", "a | b "},
        {"#ffcc00金币\n#ffffff千", "ffcc00:金 ffcc00:币 | 千 "},
        {"###ff0000x", "# ff0000:x "},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(c.text), c.drawn) << testing::PrintToString(c.text);
    }
}

TEST(EscapeMarkup, PlayerTextsShowEveryByteAsWritten) {
    const struct {
        std::string text;
        std::string escaped;
        std::string drawn;
    } cases[] = {
        {"#ff0000红", "##ff0000红", "# f f 0 0 0 0 红 "},
        {"a#", "a##", "a # "},
        {"##", "####", "# # "},
        {"50% #1", "50% ##1", "5 0 %   # 1 "},
        // A lead byte takes the "#" into its character, so nothing is doubled
        // and the label, splitting alike, draws no colour.
        {"\xC3#ff0000", "\xC3#ff0000", "\xC3# f f 0 0 0 0 "},
        {"\xE4\xB8", "\xE4\xB8", "\xE4\xB8 "},
        {"x\n#", "x\n##", "x | # "},
    };
    for (const auto& c : cases) {
        const std::string escaped = lumen::escapeMarkup(c.text);
        EXPECT_EQ(escaped, c.escaped) << testing::PrintToString(c.text);
        EXPECT_EQ(describe(escaped), c.drawn) << testing::PrintToString(c.text);
    }
}

}  // namespace
