/*
 * Fixes which format strings formatText accepts and what it makes of them. The placeholders are
 * checked against the types and number of the values; a format that does not fit is logged and
 * comes back unfilled. ViewStringMgr::format applies the same rules to a text looked up by key.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"
#include "support/LogCapture.h"

namespace {

using lumen::formatText;

struct Case {
    const char* name;
    std::string format;
    std::string filled;  // what comes back
    bool refused;        // logged and shown unfilled
};

// Values given to every case: one number and one text, in this order.
constexpr int kNumber = 250;
const char* const kText = "张飞";

// Surplus values are ignored, but a surplus placeholder refuses the whole format, even where its
// first part would fit: "%d%s%s" comes back untouched. Width counts bytes: the two characters of
// kText take six in UTF-8, so "%-4s" adds no blanks.
TEST(CheckedFormat, NumberThenText) {
    const Case cases[] = {
        {"plain text", "金币不足", "金币不足", false},
        {"both in order", "%d个%s", "250个张飞", false},
        {"%i is a number", "%i", "250", false},
        {"fewer placeholders than values", "需要%d块金币", "需要250块金币", false},
        {"no placeholder at all", "无需时间", "无需时间", false},
        {"percent sign", "%d%%", "250%", false},
        {"zero padding", "%05d", "00250", false},
        {"width pads with spaces", "[%5d]", "[  250]", false},
        {"left alignment", "[%-5d][%-4s]", "[250  ][张飞]", false},
        {"width narrower than the value", "%2d", "250", false},
        {"wrong order", "%s%d", "%s%d", true},
        {"text where a number goes", "%d%d", "%d%d", true},
        {"more placeholders than values", "%d%s%s", "%d%s%s", true},
        {"pointer conversion", "%p", "%p", true},
        {"writes through a pointer", "%n", "%n", true},
        {"floating point", "%f", "%f", true},
        {"length modifier", "%ld", "%ld", true},
        {"precision", "%.2d", "%.2d", true},
        {"three-digit width", "%100d", "%100d", true},
        {"lone percent at the end", "100%", "100%", true},
        {"positional argument", "%1$d", "%1$d", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        EXPECT_EQ(formatText(c.format, kNumber, kText), c.filled);
        // The log line must quote the refused format; for an accepted one it must not appear.
        EXPECT_EQ(log.contains(c.format), c.refused) << log.text();
    }
}

// The sign counts towards the width, so -7 in "%04d" gives "-007". A plain %d prints the value in
// its own type: 1 << 40 is not cut down to an int.
TEST(CheckedFormat, NegativeNumbersAndWideIntegers) {
    EXPECT_EQ(formatText("%04d", -7), "-007");
    EXPECT_EQ(formatText("%d", static_cast<long long>(1) << 40), "1099511627776");
    EXPECT_EQ(formatText("%d/%d", 3u, static_cast<short>(-2)), "3/-2");
}

// "%%" still becomes "%" when there are no values.
TEST(CheckedFormat, NoValuesAcceptsOnlyText) {
    testing_support::LogCapture log;
    EXPECT_EQ(formatText("update... 50%%"), "update... 50%");
    EXPECT_EQ(formatText("%s"), "%s");
    EXPECT_TRUE(log.contains("more placeholders than values"));
}

TEST(CheckedFormat, TextValuesAreCopiedAsTheyStand) {
    // A value's own '%' and '#' are not read as format or markup here.
    EXPECT_EQ(formatText("%s前", std::string("%s%n#ff0000")), "%s%n#ff0000前");
    EXPECT_EQ(formatText("[%s]", static_cast<const char*>(nullptr)), "[]");
}

// The comma inside msg_nogold is the full-width one, which does not end a cell. "bad" begins with
// %d but gets a text, so it is returned as stored; a missing key gives "" whatever the values.
TEST(CheckedFormat, ViewStringsAreFilledByKey) {
    lumen::ViewStringMgr table;
    const std::string text = "key,value\nmsg_nogold,金币不足%s，是否使用钻石补足？\nbad,%d%s\n";
    table.reloadFromMem(text.data(), text.size());
    EXPECT_EQ(table.format("msg_nogold", "250"), "金币不足250，是否使用钻石补足？");
    EXPECT_EQ(table.format("bad", "250"), "%d%s");
    EXPECT_EQ(table.format("missing", 1), "");
}

}  // namespace
