/*
 * Checks how a property list becomes a particle configuration: the defaults, the reading of each
 * kind of value, and the refusals with their reasons. Most tests build a small list in memory from
 * a fragment of keys and run it through the property list reader and then the particle parser. The
 * last test goes through real files in a temporary asset root, to check what loading writes to the
 * log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/particles/ParticleConfig.h"
#include "engine/plist/PropertyListReader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::ParticleConfig;

// Wraps a fragment of key and value pairs in the document and dict elements, so that each test
// spells out only the keys it is about.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Two steps can fail here. Text that is no property list gets this helper's own message, so a
// mistake in a test's XML is not taken for a refusal by the particle parser, which fills in error
// itself.
std::optional<ParticleConfig> parse(const std::string& body, std::string& error, std::string* warnings = nullptr) {
    const std::string text = plist(body);
    const std::optional<engine::PlistValue> dict =
        engine::parsePropertyList(engine::Bytes(text.begin(), text.end()), "t.plist");
    if (!dict) {
        error = "no property list";
        return std::nullopt;
    }
    return engine::parseParticleConfig(*dict, error, warnings);
}

// Holds just the three required keys. Tests append to it, so whatever follows is the only
// difference from a file known to load.
const std::string kLeast = "<key>capacity</key><integer>10</integer><key>life</key><real>2</real>"
                           "<key>startSize</key><real>8</real>";

TEST(ParticleConfig, TheLeastFileTakesItsDefaults) {
    std::string error;
    const std::optional<ParticleConfig> config = parse(kLeast, error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->kind, ParticleConfig::Kind::Gravity);
    EXPECT_EQ(config->capacity, 10);
    // No rate is given, so it is derived: a capacity of 10 over a life of 2 seconds gives 5
    // particles a second, at which births balance deaths.
    EXPECT_FLOAT_EQ(config->rate, 5) << "capacity over life keeps the system full";
    // A negative duration stands for no end, and a negative end size likewise for no change, so
    // callers must test the sign before using either as a quantity.
    EXPECT_LT(config->duration, 0) << "emits until stopped";
    EXPECT_FLOAT_EQ(config->endColor.a, 1) << "the end colour is the start's";
    EXPECT_LT(config->endSize, 0) << "particles keep their start size";
    EXPECT_TRUE(config->texture.empty());
    EXPECT_EQ(config->blend, engine::BlendMode::Alpha);
}

TEST(ParticleConfig, ReadsEveryKeyOfARadialFile) {
    std::string error;
    std::string warnings;
    // The values vary their notation on purpose: a number inside a string, integers where reals
    // are expected, and a colour with uneven spaces between its braces.
    const std::optional<ParticleConfig> config = parse(kLeast + R"(
        <key>kind</key><string>radial</string>
        <key>rate</key><string>12.5</string>
        <key>duration</key><integer>3</integer>
        <key>angle</key><real>-45</real>
        <key>spawnSpread</key><string>{4, 2}</string>
        <key>startRadius</key><real>30</real><key>endRadius</key><real>5</real>
        <key>spin</key><real>180</real><key>spinVariance</key><real>20</real>
        <key>startColor</key><string>{1, 0.5, 0, 1}</string>
        <key>endColor</key><string>{ 0,0,1,0 }</string>
        <key>endSize</key><real>2</real>
        <key>texture</key><string>spark.png</string>
        <key>blend</key><string>additive</string>
        <key>sparkle</key><true/>)",
                                                        error, &warnings);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->kind, ParticleConfig::Kind::Radial);
    EXPECT_FLOAT_EQ(config->rate, 12.5f) << "a number written as a string";
    EXPECT_FLOAT_EQ(config->duration, 3);
    EXPECT_FLOAT_EQ(config->angle, -45);
    EXPECT_EQ(config->spawnSpread, engine::Vec2(4, 2));
    EXPECT_FLOAT_EQ(config->startRadius, 30);
    EXPECT_FLOAT_EQ(config->endRadius, 5);
    EXPECT_FLOAT_EQ(config->spinVariance, 20);
    EXPECT_FLOAT_EQ(config->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(config->endColor.b, 1);
    EXPECT_FLOAT_EQ(config->endColor.a, 0);
    EXPECT_FLOAT_EQ(config->endSize, 2);
    EXPECT_EQ(config->texture, "spark.png");
    EXPECT_EQ(config->blend, engine::BlendMode::Additive);
    // The file still loads when it holds a key the parser does not know; the key's name goes to
    // warnings, apart from error.
    EXPECT_EQ(warnings, "sparkle") << "an unknown key is named, not fatal";
}

// The first three cases each leave out one required key, and the next three give one a value
// outside its range. The rest add a single bad key to the least file, so the reason can only come
// from that key. Among the colours, three or five components, a component of 2 and a trailing
// comma are all refused.
TEST(ParticleConfig, RefusesWhatCannotBeUsedWithTheReason) {
    const struct Case {
        std::string body;
        std::string reason;
    } cases[] = {
        {"<key>life</key><real>2</real><key>startSize</key><real>8</real>", "capacity is missing"},
        {"<key>capacity</key><integer>10</integer><key>startSize</key><real>8</real>", "life is missing"},
        {"<key>capacity</key><integer>10</integer><key>life</key><real>1</real>", "startSize is missing"},
        {"<key>capacity</key><integer>0</integer><key>life</key><real>2</real><key>startSize</key><real>8</real>",
         "capacity is out of range"},
        {"<key>capacity</key><integer>5000</integer><key>life</key><real>2</real><key>startSize</key><real>8</real>",
         "capacity is out of range"},
        {"<key>capacity</key><integer>10</integer><key>life</key><real>0</real><key>startSize</key><real>8</real>",
         "life is not above 0"},
        {kLeast + "<key>rate</key><real>0</real>", "rate is not above 0"},
        {kLeast + "<key>speed</key><string>fast</string>", "speed is not a number"},
        {kLeast + "<key>speed</key><dict/>", "speed is not a number"},
        {kLeast + "<key>kind</key><string>spiral</string>", "kind \"spiral\" is unknown"},
        {kLeast + "<key>blend</key><string>multiply</string>", "blend \"multiply\" is unknown"},
        {kLeast + "<key>gravity</key><string>0,-10</string>", "gravity is not a point"},
        {kLeast + "<key>startColor</key><string>{1, 1, 1}</string>", "startColor is not a colour"},
        {kLeast + "<key>startColor</key><string>{1, 1, 1, 1, 1}</string>", "startColor is not a colour"},
        {kLeast + "<key>endColor</key><string>{1, 2, 1, 1}</string>", "endColor is not a colour"},
        {kLeast + "<key>endColor</key><string>{1, 1, 1, 1,}</string>", "endColor is not a colour"},
        {kLeast + "<key>texture</key><integer>3</integer>", "texture is not a string"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.body, error)) << c.body;
        // Looks for the reason anywhere in the message, so the parser may add words around it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.body << " gave: " << error;
    }
}

TEST(ParticleConfig, LoadingLogsTheRefusalUnderTheFileName) {
    testing_support::ScopedFileRoots roots;
    roots.assets().write("good.plist", plist(kLeast));
    // The four refused names fail at different stages: bad.plist is well formed but lacks required
    // keys, list.plist has an array at its root, broken.plist never closes its key element, and
    // absent.plist is never written.
    roots.assets().write("bad.plist", plist("<key>capacity</key><integer>3</integer>"));
    roots.assets().write("list.plist", "<plist><array/></plist>");
    roots.assets().write("broken.plist", "<plist><dict><key>capacity</dict>");
    testing_support::LogCapture log;
    EXPECT_TRUE(engine::loadParticleConfig("good.plist"));
    // A file that loads leaves the log empty, so any line in it points to a problem.
    EXPECT_TRUE(log.lines().empty()) << log.text();
    for (const char* name : {"bad.plist", "list.plist", "broken.plist", "absent.plist"}) {
        // Emptied for each name, so that a match can only come from the load that follows.
        log.clear();
        EXPECT_FALSE(engine::loadParticleConfig(name)) << name;
        EXPECT_TRUE(log.contains(std::string("particle file ") + name + " refused")) << log.text();
    }
}

}  // namespace
