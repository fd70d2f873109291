/*
 * Checks the way from XML text to a tree of PlistValue, and from short texts such as "{1,2}" to
 * points, sizes and rectangles. Parsing is strict: a malformed file gives no value, and the log
 * names the file and the reason. Reading the finished tree is lenient: scalars convert to other
 * kinds, and failed lookups give null. The loading functions add the step from a file name to the
 * bytes, and one of them also insists on a dictionary at the root.
 */
#include <gtest/gtest.h>

#include "engine/plist/GeometryText.h"
#include "engine/plist/PropertyListReader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Bytes;
using engine::PlistValue;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Supplies the frame that a usable file needs, so a test spells out only the body. Cases about the
// frame itself write their whole text.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

TEST(PropertyListReader, ReadsEveryKindWithKeysInFileOrder) {
    const std::string text = plist(R"(
      <dict>
        <key>zeta</key><string>粒子 &amp; fire</string>
        <key>alpha</key><integer>-42</integer>
        <key>mid</key><real>0.25</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>list</key><array><integer>1</integer><dict/><string></string></array>
        <key>alpha</key><integer>7</integer>
        <key>blob</key><data>AAEC</data>
      </dict>)");
    // The second argument serves as the file's name in log messages.
    const std::optional<PlistValue> root = engine::parsePropertyList(bytesOf(text), "t.plist");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->isDict());
    std::vector<std::string> keys;
    for (const auto& entry : root->entries()) {
        keys.push_back(entry.first);
    }
    // Eight keys are written and seven remain: the second "alpha" is dropped, and the first keeps
    // its place in the order.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "on", "off", "list", "blob"}));
    EXPECT_EQ((*root)["zeta"].asString(), "粒子 & fire");
    EXPECT_EQ((*root)["alpha"].asInteger(), -42) << "the first of a repeated key wins";
    EXPECT_DOUBLE_EQ((*root)["mid"].asReal(), 0.25);
    EXPECT_TRUE((*root)["on"].asBool());
    EXPECT_FALSE((*root)["off"].asBool());
    ASSERT_EQ((*root)["list"].items().size(), 3u);
    EXPECT_TRUE((*root)["list"].items()[1].isDict());
    // Data stays as its base64 text and is not decoded.
    EXPECT_EQ((*root)["blob"].asString(), "AAEC");
    // A missing key gives a null value instead of an error, so lookups can be chained without a
    // check at each level.
    EXPECT_TRUE((*root)["absent"].isNull());
    EXPECT_TRUE((*root)["zeta"]["deeper"].isNull()) << "lookups through a scalar give null";
}

TEST(PropertyListReader, ScalarsConvertLeniently) {
    // Numbers are taken from the beginning of a text, so "12.5px" gives 12 and 12.5, while "true"
    // counts as 0 yet is a true bool. Reals lose their fraction as integers, 2.75 becoming 2, and
    // -1e300 is held at the lowest 64-bit integer, since a plain cast out of range is undefined in
    // C++. As text, a real gets up to 17 digits, enough to read back the same double.
    const struct Case {
        PlistValue value;
        std::string text;
        std::int64_t integer;
        double real;
        bool flag;
    } cases[] = {
        {PlistValue::string("12.5px"), "12.5px", 12, 12.5, true},
        {PlistValue::string("true"), "true", 0, 0, true},
        {PlistValue::string(""), "", 0, 0, false},
        {PlistValue::integer(3), "3", 3, 3, true},
        {PlistValue::real(2.75), "2.75", 2, 2.75, true},
        {PlistValue::real(-1e300), "-1.0000000000000001e+300", INT64_MIN, -1e300, true},
        {PlistValue::boolean(true), "true", 1, 1, true},
        {PlistValue::dict(), "", 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asString(), c.text);
        EXPECT_EQ(c.value.asInteger(), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(c.value.asReal(), c.real) << c.text;
        EXPECT_EQ(c.value.asBool(), c.flag) << c.text;
    }
}

TEST(PropertyListReader, RefusesMalformedFilesWithTheReason) {
    // A hundred arrays, each one properly closed, so that depth is the sole reason to refuse the
    // file.
    std::string deep;
    for (int i = 0; i < 100; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 100; ++i) {
        deep += "</array>";
    }
    // Numbers in a file must be whole and in range, unlike the lenient conversions above: "12abc"
    // is refused, as is an integer of twenty nines, beyond the 64-bit limit of about 9.2e18. 1e999
    // is too large for a double, and nan is not accepted as a real.
    const struct Case {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "No document element"},
        {"<plist><dict><key>a</key>", "a.plist"},
        {"<other><dict/></other>", "no <plist> element"},
        {plist(""), "empty <plist>"},
        {plist("<dict><key>a</key></dict>"), "key \"a\" without a value"},
        {plist("<dict><string>x</string></dict>"), "<string> where a <key> belongs"},
        {plist("<integer>12abc</integer>"), "bad integer \"12abc\""},
        {plist("<integer>99999999999999999999</integer>"), "bad integer"},
        {plist("<real>nan</real>"), "bad real \"nan\""},
        {plist("<real>1e999</real>"), "bad real"},
        {plist("<dict><key>a</key><color/></dict>"), "unknown element <color>"},
        {plist(deep), "nested too deeply"},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        // The text is cut to 80 characters because the nested case alone is over 1500 long.
        EXPECT_FALSE(engine::parsePropertyList(bytesOf(c.text), "a.plist")) << c.text.substr(0, 80);
        EXPECT_TRUE(log.contains(c.reason)) << c.text.substr(0, 80) << "\n" << log.text();
        EXPECT_TRUE(log.contains("property list refused (a.plist)")) << log.text();
    }
}

TEST(PropertyListReader, LoadsThroughTheFileRoad) {
    testing_support::ScopedFileRoots roots;
    roots.assets().write("fx/fire.plist", plist("<dict><key>maxParticles</key><integer>80</integer></dict>"));
    roots.assets().write("list.plist", plist("<array/>"));
    const std::optional<PlistValue> fire = engine::loadPropertyListDict("fx/fire.plist");
    ASSERT_TRUE(fire);
    EXPECT_EQ((*fire)["maxParticles"].asInteger(), 80);

    testing_support::LogCapture log;
    // This file parses without fault, but its root is an array, which the dictionary loader turns
    // down with a message of its own.
    EXPECT_FALSE(engine::loadPropertyListDict("list.plist"));
    EXPECT_TRUE(log.contains("not a dictionary")) << log.text();
    EXPECT_FALSE(engine::loadPropertyList("missing.plist"));
}

TEST(GeometryText, ReadsPointsSizesAndRectangles) {
    // Spaces around numbers, commas and braces are allowed in all three forms.
    EXPECT_EQ(engine::parsePointText("{-3.5, 4}"), engine::Vec2(-3.5f, 4));
    EXPECT_EQ(engine::parseSizeText("{ 20 ,30 }"), engine::Size(20, 30));
    EXPECT_EQ(engine::parseRectText("{{2,4},{30,40}}"), engine::Rect(2, 4, 30, 40));
    EXPECT_EQ(engine::parseRectText(" { {0,0} , {1.5,2} } "), engine::Rect(0, 0, 1.5f, 2));
    // Each of these must fail as a point and as a rectangle alike. They cover missing braces,
    // missing numbers, text after the end, letters, nan and inf. 1e99 is a valid double but too
    // large for the float coordinates, which end near 3.4e38.
    for (const char* bad : {"", "{1}", "{1,2", "1,2", "{1,2}x", "{a,2}", "{nan,2}", "{inf,1}", "{{1,2},{3}}",
                            "{{1,2},{3,4}", "{1e99,1}"}) {
        EXPECT_FALSE(engine::parsePointText(bad)) << bad;
        EXPECT_FALSE(engine::parseRectText(bad)) << bad;
    }
}

}  // namespace
