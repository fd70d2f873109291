/*
 * Turns the text of a recipe file into Recipe values, one per line that is neither blank nor a
 * comment. Each line is cut at its first " = ": the head gives names and options, and the rest is
 * cut at the bars into layers, each a kind followed by key=value words. A fault travels up as an
 * empty optional plus a message, to which parseRecipes adds the line number; the first one ends
 * the whole read, so callers get all the recipes or none. Name ranges are expanded here too, while
 * sequence steps stay as text, unchecked.
 */
#include "tools/soundsmith/SoundRecipe.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <algorithm>
#include <sstream>

namespace soundsmith {

namespace {

// Splits at spaces, keeping "quoted text" whole (without its quotes).
std::optional<std::vector<std::string>> tokens(const std::string& text) {
    // A quote may open in the middle of a word, so seq="E4 G4:2" comes out as the single word
    // seq=E4 G4:2. The flag `any` tells an empty quoted word, which is kept, from a run of blanks,
    // which yields nothing.
    std::vector<std::string> out;
    std::string current;
    bool quoted = false;
    bool any = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) {
                out.push_back(current);
            }
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // An odd number of quotes fails the whole text, since there is no telling where the last word
    // ends.
    if (quoted) {
        return std::nullopt;
    }
    if (any) {
        out.push_back(current);
    }
    return out;
}

// Also strips the carriage return that getline leaves on files with CRLF line ends.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Takes the text only when strtod consumes all of it, so "12x" is refused. Empty text needs its
// own test because there the end pointer equals the start and would pass as fully read. The range
// is checked on the double, before the narrowing to float.
std::optional<float> number(const std::string& text, float low, float high) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < low || value > high) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// Reads the key=value words of one layer into it.
class LayerReader {
public:
    LayerReader(Layer& layer, std::string& error) : m_layer(layer), m_error(error) {}

    bool read(const std::string& key, const std::string& value) {
        using Setter = std::function<bool(const std::string&)>;
        // Each setter holds a reference into the layer and writes it on success, so a key given
        // twice keeps its last value. The limits here are what the synthesiser leans on: a tempo
        // or filter cutoff of zero cannot be written in a recipe, and zero stays free to mean
        // "off" for an unset filter.
        const std::map<std::string, Setter> setters = {
            {"hz", real(m_layer.hz, 10, 20000)},
            {"to", real(m_layer.toHz, 10, 20000)},
            {"at", real(m_layer.at, 0, 60)},
            {"len", real(m_layer.length, 0.001f, 60)},
            {"attack", real(m_layer.attack, 0, 10)},
            {"decay", real(m_layer.decay, 0, 60)},
            {"gain", real(m_layer.gain, 0, 4)},
            {"lowpass", real(m_layer.lowpass, 10, 20000)},
            {"lowpassto", real(m_layer.lowpassTo, 10, 20000)},
            {"highpass", real(m_layer.highpass, 10, 20000)},
            {"tempo", real(m_layer.tempo, 10, 1000)},
            {"div", [this](const std::string& v) {
                 // Whole numbers from 1 to 16 pass; 2.5 is stored as 2 but still refused, and the
                 // layer is then dropped.
                 const std::optional<float> d = number(v, 1, 16);
                 m_layer.division = d ? static_cast<int>(*d) : 0;
                 return d && *d == std::floor(*d);
             }},
            {"wave", [this](const std::string& v) { return readWave(v); }},
            {"seq", [this](const std::string& v) {
                 // Steps are appended, so a second seq in the same layer continues the first.
                 // Their spelling is not looked at here.
                 std::istringstream in(v);
                 std::string step;
                 while (in >> step) {
                     m_layer.steps.push_back(step);
                 }
                 return !m_layer.steps.empty();
             }},
        };
        const auto found = setters.find(key);
        if (found == setters.end()) {
            m_error = "unknown key " + key;
            return false;
        }
        if (!found->second(value)) {
            m_error = "bad value for " + key + ": " + value;
            return false;
        }
        return true;
    }

private:
    static std::function<bool(const std::string&)> real(float& field, float low, float high) {
        return [&field, low, high](const std::string& v) {
            const std::optional<float> read = number(v, low, high);
            if (read) {
                field = *read;
            }
            return read.has_value();
        };
    }

    bool readWave(const std::string& v) {
        const std::map<std::string, Layer::Wave> waves = {{"sine", Layer::Wave::Sine},
                                                          {"triangle", Layer::Wave::Triangle},
                                                          {"square", Layer::Wave::Square},
                                                          {"saw", Layer::Wave::Saw}};
        // A pluck is a flag beside the wave, not one of the waves, so it is cleared again when a
        // later word names a real wave.
        m_layer.plucked = v == "pluck";
        const auto found = waves.find(v);
        if (found != waves.end()) {
            m_layer.wave = found->second;
        }
        return m_layer.plucked || found != waves.end();
    }

    Layer& m_layer;
    std::string& m_error;
};

// The first word picks the kind and the others are settings. Keys are not matched against the
// kind: a noise layer may carry hz without a fault.
std::optional<Layer> parseLayer(const std::string& text, std::string& error) {
    const std::optional<std::vector<std::string>> words = tokens(text);
    if (!words || words->empty()) {
        error = words ? "an empty layer" : "an unclosed quote";
        return std::nullopt;
    }
    const std::map<std::string, Layer::Kind> kinds = {{"tone", Layer::Kind::Tone},
                                                      {"noise", Layer::Kind::Noise},
                                                      {"pluck", Layer::Kind::Pluck},
                                                      {"notes", Layer::Kind::Notes},
                                                      {"beats", Layer::Kind::Beats}};
    const auto kind = kinds.find(words->front());
    if (kind == kinds.end()) {
        error = "unknown layer " + words->front();
        return std::nullopt;
    }
    Layer layer;
    layer.kind = kind->second;
    LayerReader reader(layer, error);
    for (std::size_t i = 1; i < words->size(); ++i) {
        const std::string& word = (*words)[i];
        // Cut at the first equals sign, so a value may contain more of them.
        const std::size_t equals = word.find('=');
        // The reader has already filled in `error` when it refuses a word; the message below is
        // for the case where it was not called.
        if (equals == std::string::npos || !reader.read(word.substr(0, equals), word.substr(equals + 1))) {
            if (equals == std::string::npos) {
                error = "not key=value: " + word;
            }
            return std::nullopt;
        }
    }
    const bool sequence = layer.kind == Layer::Kind::Notes || layer.kind == Layer::Kind::Beats;
    if (sequence && layer.steps.empty()) {
        error = "a sequence without seq";
        return std::nullopt;
    }
    return layer;
}

// The names and options before the "=".
bool parseHead(const std::string& head, Recipe& recipe, std::string& error) {
    // An unclosed quote leaves no words here and so ends in the "no name" fault below.
    const std::optional<std::vector<std::string>> words = tokens(head);
    for (const std::string& word : words ? *words : std::vector<std::string>()) {
        const std::size_t equals = word.find('=');
        std::optional<float> value;
        if (word == "loop") {
            recipe.loop = true;
        } else if (equals == std::string::npos) {
            // A bare word that is not "loop" is a name or a range of names. Their order matters,
            // because a name's place in the list sets its pitch when the recipe varies.
            const std::optional<std::vector<std::string>> names = expandNames(word);
            if (!names) {
                error = "bad name " + word;
                return false;
            }
            recipe.names.insert(recipe.names.end(), names->begin(), names->end());
        } else if (word.compare(0, equals, "level") == 0 && (value = number(word.substr(equals + 1), 0.01f, 1))) {
            // The number is read inside the condition, so a level out of range falls through to
            // the "bad option" fault instead of being clamped.
            recipe.level = *value;
        } else if (word.compare(0, equals, "vary") == 0 && (value = number(word.substr(equals + 1), -0.5f, 0.5f))) {
            recipe.vary = *value;
        } else {
            error = "bad option " + word;
            return false;
        }
    }
    if (recipe.names.empty()) {
        error = "no name";
        return false;
    }
    return true;
}

// The blanks around the equals sign are what tell it from the one in level=0.5. The line arrives
// trimmed, so one with nothing after the sign has no " = " left and fails here.
std::optional<Recipe> parseLine(const std::string& line, std::string& error) {
    const std::size_t split = line.find(" = ");
    if (split == std::string::npos) {
        error = "no \" = \" between the names and the layers";
        return std::nullopt;
    }
    Recipe recipe;
    if (!parseHead(line.substr(0, split), recipe, error)) {
        return std::nullopt;
    }
    const std::string body = line.substr(split + 3);
    // Running up to and including the body's size makes a closing bar count: "tone|" has its bar
    // at 4, start becomes 5, and the empty rest is refused as an empty layer. Bars are cut before
    // quotes are read, so a quoted value cannot hold one.
    for (std::size_t start = 0; start <= body.size();) {
        const std::size_t bar = std::min(body.find('|', start), body.size());
        std::optional<Layer> layer = parseLayer(trimmed(body.substr(start, bar - start)), error);
        if (!layer) {
            return std::nullopt;
        }
        recipe.layers.push_back(std::move(*layer));
        start = bar + 1;
    }
    return recipe;
}

}  // namespace

std::optional<std::vector<std::string>> expandNames(const std::string& pattern) {
    const std::size_t open = pattern.find('{');
    if (open == std::string::npos) {
        // Dots and slashes are refused because a name is a file name without extension or folder;
        // a stray closing brace means a malformed range.
        const bool plain = !pattern.empty() && pattern.find_first_of("}./") == std::string::npos;
        return plain ? std::optional<std::vector<std::string>>({pattern}) : std::nullopt;
    }
    const std::size_t dots = pattern.find("..", open);
    const std::size_t close = pattern.find('}', open);
    if (dots == std::string::npos || close == std::string::npos || dots > close) {
        return std::nullopt;
    }
    const std::string from = pattern.substr(open + 1, dots - open - 1);
    const std::string to = pattern.substr(dots + 2, close - dots - 2);
    // Both bounds stay below 100000, where a float holds whole numbers exactly, so the casts in
    // the loop lose nothing.
    const std::optional<float> first = number(from, 0, 99999);
    const std::optional<float> last = number(to, 0, 99999);
    // A range must not run backwards and yields at most 1000 names. The dot test refuses fractions
    // as well as a third dot, as in "1...3".
    if (!first || !last || *last < *first || *last - *first > 999 || from.find('.') != std::string::npos ||
        to.find('.') != std::string::npos) {
        return std::nullopt;
    }
    const std::string prefix = pattern.substr(0, open);
    const std::string suffix = pattern.substr(close + 1);
    std::vector<std::string> names;
    for (int n = static_cast<int>(*first); n <= static_cast<int>(*last); ++n) {
        std::string digits = std::to_string(n);
        // Pads to the width of the first bound: {001..010} gives 001 and 010, while {8..10} gives
        // 8, 9, 10.
        if (digits.size() < from.size()) {
            digits.insert(0, from.size() - digits.size(), '0');
        }
        // Recursion expands further ranges in the suffix and puts the finished name through the
        // plain check above. "a{1..2}b{1..2}" gives a1b1, a1b2, a2b1, a2b2.
        const std::optional<std::vector<std::string>> rest = expandNames(prefix + digits + suffix);
        if (!rest) {
            return std::nullopt;
        }
        names.insert(names.end(), rest->begin(), rest->end());
    }
    return names;
}

std::optional<float> noteHz(const std::string& name) {
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    // Counted from C, where an octave begins; hence A and B, first in the table, have the highest
    // values.
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit, 0 to 8, must end the name; "A#" and "A10" are both refused.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return std::nullopt;
    }
    // MIDI numbering, in which A4 is 69: 12 x (4 + 1) + 9. Bb3 gives 12 x 4 + 10 = 58, eleven
    // semitones below, about 233 Hz. A flat on C crosses the octave correctly, Cb4 being 59, the
    // same as B3.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::optional<std::vector<Recipe>> parseRecipes(const std::string& text, std::string& error) {
    std::vector<Recipe> recipes;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number;
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::string fault;
        std::optional<Recipe> recipe = parseLine(line, fault);
        if (!recipe) {
            error = "line " + std::to_string(number) + ": " + fault;
            return std::nullopt;
        }
        // More than a label: renderSound seeds its noise from this number, so moving a recipe to
        // another line changes its noise and plucks.
        recipe->line = number;
        recipes.push_back(std::move(*recipe));
    }
    return recipes;
}

}  // namespace soundsmith
