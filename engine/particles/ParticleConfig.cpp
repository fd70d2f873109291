/*
 * Turns a property-list dictionary into a checked `ParticleConfig`. `loadParticleConfig` reads the
 * file and logs the outcome, and `parseParticleConfig` does the work by asking a `ConfigReader`
 * for one key after another. A fault does not stop the reading: the reader notes it, hands back a
 * stand-by value and goes on, and the parser looks at the noted fault once at the end. Each lookup
 * also records its key, so the unknown keys can be listed only after all the known ones have been
 * read.
 */
#include "engine/particles/ParticleConfig.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/plist/GeometryText.h"
#include "engine/plist/PropertyListReader.h"

namespace engine {

namespace {

// Far more than any effect needs; a bound, as the files come from packs.
constexpr int kMaxCapacity = 4096;
// In seconds, so one hour; it bounds the life and its variance alike.
constexpr float kMaxLife = 3600;

// Numbers written as strings count too, if the whole text is one number: "1.5" gives 1.5, while
// "12px" and an empty string give nothing. `strtod` also accepts "inf" and "nan", which leaves it
// to the caller to test for finite values.
std::optional<double> numberOf(const PlistValue& value) {
    switch (value.type()) {
        case PlistValue::Type::Integer:
        case PlistValue::Type::Real:
            return value.asReal();
        case PlistValue::Type::String: {
            const std::string text = value.asString();
            char* end = nullptr;
            const double number = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size()) {
                return std::nullopt;
            }
            return number;
        }
        default:
            return std::nullopt;
    }
}

// "{r, g, b, a}" with each component from 0 to 1.
std::optional<ParticleColor> colorOf(const std::string& text) {
    // `last` points at the closing brace. For "{1, 0.5, 0, 1}" each pass reads a number, skips
    // spaces and steps over a comma, until the fourth number ends at `last` with four parts. A
    // comma right before the brace is refused. The loop may read a fifth part so that a list that
    // is too long fails the count below instead of being cut to four.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') {
        return std::nullopt;
    }
    std::vector<float> parts;
    const char* at = text.c_str() + 1;
    const char* const last = text.c_str() + text.size() - 1;
    while (at < last && parts.size() < 5) {
        char* end = nullptr;
        const double part = std::strtod(at, &end);
        if (end == at || !std::isfinite(part) || part < 0 || part > 1) {
            return std::nullopt;
        }
        parts.push_back(static_cast<float>(part));
        while (*end == ' ') {
            ++end;
        }
        if (end < last && (*end != ',' || end + 1 == last)) {
            return std::nullopt;
        }
        at = end < last ? end + 1 : end;
    }
    if (parts.size() != 4) {
        return std::nullopt;
    }
    return ParticleColor{parts[0], parts[1], parts[2], parts[3]};
}

// Reads keys of one dictionary, keeping the first fault and the keys it knows.
class ConfigReader {
public:
    explicit ConfigReader(const PlistValue& dict) : m_dict(dict) {}

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    // A number within [low, high]; `fallback` when the key is absent.
    float number(const std::string& key, float fallback, float low = -1e6f, float high = 1e6f) {
        const PlistValue* value = find(key);
        if (!value) {
            return fallback;
        }
        const std::optional<double> read = numberOf(*value);
        if (!read || !std::isfinite(*read)) {
            fail(key + " is not a number");
            return fallback;
        }
        // Both bounds are allowed, so a caller that must exclude one tests for it afterwards. The
        // comparison is made on the double, before it is narrowed to a float.
        if (*read < low || *read > high) {
            fail(key + " is out of range");
            return fallback;
        }
        return static_cast<float>(*read);
    }

    float required(const std::string& key, float low, float high) {
        // Absence is tested here because `number` would quietly return its fallback. The low bound
        // returned after a fault only fills the field, as the parser then refuses the file.
        if (!m_dict.contains(key)) {
            fail(key + " is missing");
            return low;
        }
        return number(key, low, low, high);
    }

    Vec2 point(const std::string& key) {
        const PlistValue* value = find(key);
        if (!value) {
            return Vec2();
        }
        const std::optional<Vec2> point = parsePointText(value->asString());
        if (!point) {
            fail(key + " is not a point {x,y}");
            return Vec2();
        }
        return *point;
    }

    ParticleColor color(const std::string& key, ParticleColor fallback) {
        const PlistValue* value = find(key);
        if (!value) {
            return fallback;
        }
        const std::optional<ParticleColor> color = colorOf(value->asString());
        if (!color) {
            fail(key + " is not a colour {r,g,b,a} of components from 0 to 1");
            return fallback;
        }
        return *color;
    }

    // One of the words; the index of the word, 0 when absent.
    int word(const std::string& key, const std::vector<std::string>& words) {
        // The caller's default must be the first word, since an absent key gives 0. With {"alpha",
        // "additive"}, "additive" gives 1; an unknown word also gives 0, but with a fault noted.
        const PlistValue* value = find(key);
        if (!value) {
            return 0;
        }
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (value->type() == PlistValue::Type::String && value->asString() == words[i]) {
                return static_cast<int>(i);
            }
        }
        fail(key + " \"" + value->asString() + "\" is unknown");
        return 0;
    }

    std::string text(const std::string& key) {
        const PlistValue* value = find(key);
        if (value && value->type() != PlistValue::Type::String) {
            fail(key + " is not a string");
            return std::string();
        }
        return value ? value->asString() : std::string();
    }

    void fail(const std::string& reason) {
        if (m_error.empty()) {
            m_error = reason;
        }
    }

    // Compares the dictionary with the keys looked up so far, so an earlier call would report keys
    // that are merely not read yet.
    std::string unknownKeys() const {
        std::string names;
        for (const auto& entry : m_dict.entries()) {
            if (m_known.count(entry.first) == 0) {
                names += (names.empty() ? "" : ", ") + entry.first;
            }
        }
        return names;
    }

private:
    const PlistValue* find(const std::string& key) {
        m_known.insert(key);
        return m_dict.find(key);
    }

    // Held by reference: the dictionary must outlive the reader.
    const PlistValue& m_dict;
    std::string m_error;
    std::set<std::string> m_known;
};

// The keys of both kinds are read whatever `kind` says, so a bad radius refuses a gravity file
// too, and a good one is not reported as unknown.
void readMotion(ConfigReader& in, ParticleConfig& config) {
    config.speed = in.number("speed", 0);
    config.speedVariance = in.number("speedVariance", 0);
    config.gravity = in.point("gravity");
    config.radialAcceleration = in.number("radialAcceleration", 0);
    config.radialAccelerationVariance = in.number("radialAccelerationVariance", 0);
    config.tangentialAcceleration = in.number("tangentialAcceleration", 0);
    config.tangentialAccelerationVariance = in.number("tangentialAccelerationVariance", 0);
    config.startRadius = in.number("startRadius", 0);
    config.startRadiusVariance = in.number("startRadiusVariance", 0);
    // Falls back to the start radius just read, so the order of these two matters; without the key
    // the radius does not change.
    config.endRadius = in.number("endRadius", config.startRadius);
    config.endRadiusVariance = in.number("endRadiusVariance", 0);
    config.spin = in.number("spin", 0);
    config.spinVariance = in.number("spinVariance", 0);
}

void readLook(ConfigReader& in, ParticleConfig& config) {
    const ParticleColor none{0, 0, 0, 0};
    config.startColor = in.color("startColor", ParticleColor());
    config.startColorVariance = in.color("startColorVariance", none);
    // Like the end radius, this defaults to the start value, so a file with only `startColor`
    // keeps that colour. Without either key both are opaque white.
    config.endColor = in.color("endColor", config.startColor);
    config.endColorVariance = in.color("endColorVariance", none);
    config.startSize = in.required("startSize", 0, 4096);
    config.startSizeVariance = in.number("startSizeVariance", 0);
    // The range reaches down to -1 to admit the negative value that means keeping the start size.
    config.endSize = in.number("endSize", -1, -1, 4096);
    config.endSizeVariance = in.number("endSizeVariance", 0);
    config.texture = in.text("texture");
    config.blend = in.word("blend", {"alpha", "additive"}) == 1 ? BlendMode::Additive : BlendMode::Alpha;
}

}  // namespace

std::optional<ParticleConfig> parseParticleConfig(const PlistValue& dict, std::string& error, std::string* warnings) {
    if (!dict.isDict()) {
        error = "not a dictionary";
        return std::nullopt;
    }
    ConfigReader in(dict);
    ParticleConfig config;
    config.kind = in.word("kind", {"gravity", "radial"}) == 1 ? ParticleConfig::Kind::Radial
                                                              : ParticleConfig::Kind::Gravity;
    // The cast drops any fraction: 99.9 becomes 99. The lower bound of 1 is tested before it, so
    // the result is at least 1.
    config.capacity = static_cast<int>(in.required("capacity", 1, kMaxCapacity));
    config.life = in.required("life", 0, kMaxLife);
    // `required` lets its low bound of 0 through, but a life of 0 would leave nothing to divide by
    // when the rate is derived below.
    if (in.ok() && config.life <= 0) {
        in.fail("life is not above 0");
    }
    config.lifeVariance = in.number("lifeVariance", 0, 0, kMaxLife);
    config.rate = in.number("rate", 0, 0, 1e6f);
    // An absent rate also reads as 0, so only `contains` tells a written 0, which is refused, from
    // a rate to be derived.
    if (in.ok() && dict.contains("rate") && config.rate <= 0) {
        in.fail("rate is not above 0");
    }
    // A capacity of 200 and a life of 4 give 50 particles per second, which fills the capacity in
    // one lifetime. The test of `life` is needed because reading goes on after a fault, when it
    // may be 0.
    if (config.rate <= 0 && config.life > 0) {
        config.rate = static_cast<float>(config.capacity) / config.life;
    }
    config.duration = in.number("duration", -1);
    config.angle = in.number("angle", 0);
    config.angleVariance = in.number("angleVariance", 0);
    config.spawnSpread = in.point("spawnSpread");
    readMotion(in, config);
    readLook(in, config);
    // Until here `config` may hold stand-by values, so nothing of it is returned after a fault.
    // `error` is written only on failure and `warnings` only on success.
    if (!in.ok()) {
        error = in.error();
        return std::nullopt;
    }
    if (warnings) {
        *warnings = in.unknownKeys();
    }
    return config;
}

std::optional<ParticleConfig> loadParticleConfig(const std::string& fileName) {
    const std::optional<PlistValue> dict = loadPropertyListDict(fileName);
    if (!dict) {
        logWarning("particle file %s refused: not a readable dictionary", fileName.c_str());
        return std::nullopt;
    }
    std::string error;
    std::string unknown;
    std::optional<ParticleConfig> config = parseParticleConfig(*dict, error, &unknown);
    if (!config) {
        logWarning("particle file %s refused: %s", fileName.c_str(), error.c_str());
        return std::nullopt;
    }
    // A misspelt optional key shows up here while its field keeps the default: "sped" is logged
    // and `speed` stays 0.
    if (!unknown.empty()) {
        logWarning("particle file %s: unknown keys ignored: %s", fileName.c_str(), unknown.c_str());
    }
    return config;
}

}  // namespace engine
