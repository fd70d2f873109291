/*
 * Reads a text description of picture families and expands it into one FrameArt per combination of
 * parameter values, each with its own list of edits. Lines are gathered with includes spliced in,
 * split into statements and grouped under the "frames" line they follow; only then are the blocks
 * expanded. Statements are split into words once but evaluated anew for every frame in written
 * order, so a "let" serves only the lines after it. The first fault ends the reading, with the
 * place it was written at the front of the message.
 */
#include "tools/sheetpainter/ArtFamily.h"

#include <cmath>
#include <map>
#include <sstream>

namespace sheetpainter {

namespace {

// The limit is also what stops a file that includes itself. The family file is at depth 0, so
// files down to depth 8 can be read.
constexpr int kMostIncludes = 8;
// Applied to each A..B range by itself: 0..4095 is accepted and 0..4096 is not.
constexpr int kMostFramesPerBlock = 4096;

// A line with where it was written.
struct SourceLine {
    std::string text;
    std::string origin;  // "file:line"
};

struct Statement {
    std::vector<std::string> words;  // before "if"
    // Kept as text because its value depends on the variables of the frame being expanded.
    std::string condition;           // after "if"; empty for none
    std::string origin;
};

struct Parameter {
    std::string name;
    // In written order and not empty once parsed; expandBlock takes the first value without
    // checking.
    std::vector<int> values;
};

struct Block {
    std::string pattern;
    std::vector<Parameter> parameters;
    std::string source;
    std::vector<Statement> statements;
    std::string origin;
};

// Since words end at white space, a number argument of an edit must be written without spaces, as
// in "angle*2". A "let" expression and a condition may contain them, because their words are
// joined again.
std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Puts one space between words however many there were, and gives "" when from lies past the end.
std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < words.size(); ++i) {
        out += (out.empty() ? "" : " ") + words[i];
    }
    return out;
}

// Keeps the slash, so the result can stand directly before a file name: "ui/lamps.txt" gives
// "ui/", and a path without folders gives "".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The file's lines with includes read in their place.
bool gatherLines(const std::string& path, const ArtFileReader& read, int depth, std::vector<SourceLine>& out,
                 std::string& error) {
    const std::optional<std::string> text = read(path);
    if (!text) {
        error = path + ": cannot be read";
        return false;
    }
    std::istringstream in(*text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string origin = path + ":" + std::to_string(number);
        const std::vector<std::string> words = splitWords(line);
        // Skipped lines have been counted already, so origins match the file. A "#" opens a
        // comment only as the first character of the first word, which leaves colours such as
        // "#ff0000" usable further on.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        if (words[0] != "include") {
            out.push_back({line, origin});
            continue;
        }
        // The name is taken relative to the folder of the file that contains the include, not to
        // that of the family file.
        const std::optional<std::string> included = words.size() == 2 ? normalArtPath(folderOf(path) + words[1]) : std::nullopt;
        if (!included) {
            error = origin + ": include names one file inside the art folder";
            return false;
        }
        if (depth >= kMostIncludes) {
            error = origin + ": includes nest deeper than " + std::to_string(kMostIncludes);
            return false;
        }
        if (!gatherLines(*included, read, depth + 1, out, error)) {
            // Each level puts its own place in front, so the message shows the whole chain of
            // includes down to the fault.
            error = origin + ": " + error;
            return false;
        }
    }
    return true;
}

// Splits at the first "if": "show lamp if level > 2" gives the words "show lamp" and the condition
// "level > 2". A line that starts with "if" ends up without words, which readFamily refuses.
Statement toStatement(const SourceLine& line) {
    Statement statement;
    statement.origin = line.origin;
    std::vector<std::string> words = splitWords(line.text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        // "let" keeps its whole expression, "if" and all.
        if (words[i] == "if" && words[0] != "let") {
            statement.condition = joined(words, i + 1, words.size());
            words.resize(i);
            break;
        }
    }
    statement.words = std::move(words);
    return statement;
}

// True only when the whole text is one number that fits an int. "12px" gives false although out
// has been set to 12, so out must not be used after a failure.
bool parseInteger(const std::string& text, int& out) {
    std::size_t used = 0;
    try {
        out = std::stoi(text, &used);
    } catch (...) {
        // stoi throws both for text without a number and for one out of range; either counts as no
        // integer.
        return false;
    }
    return used == text.size();
}

// "name=A..B", "name=A,B,C" or "name=A".
std::optional<Parameter> parseParameter(const std::string& word) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0) {
        return std::nullopt;
    }
    Parameter parameter{word.substr(0, equals), {}};
    const std::string values = word.substr(equals + 1);
    // Looked for before the commas, so a range and a list cannot be mixed. "x=-2..2" gives -2, -1,
    // 0, 1 and 2.
    const std::size_t dots = values.find("..");
    if (dots != std::string::npos) {
        int first = 0;
        int last = 0;
        if (!parseInteger(values.substr(0, dots), first) || !parseInteger(values.substr(dots + 2), last) ||
            last < first || last - first >= kMostFramesPerBlock) {
            return std::nullopt;
        }
        for (int v = first; v <= last; ++v) {
            parameter.values.push_back(v);
        }
        return parameter;
    }
    std::istringstream in(values);
    for (std::string item; std::getline(in, item, ',');) {
        int value = 0;
        // An empty item, as in "1,,2", is no integer and refuses the whole parameter.
        if (!parseInteger(item, value)) {
            return std::nullopt;
        }
        parameter.values.push_back(value);
    }
    // Reached by "name=" with nothing after it, where the loop finds no items.
    if (parameter.values.empty()) {
        return std::nullopt;
    }
    return parameter;
}

// "frames PATTERN PARAM... from SOURCE"
std::optional<Block> parseFramesLine(const Statement& statement, const std::string& folder, std::string& error) {
    const std::vector<std::string>& w = statement.words;
    // Four words are the least, "frames PATTERN from SOURCE"; a block without parameters is valid
    // and gives one frame. A condition is refused because no variables exist yet at this point.
    if (w.size() < 4 || w[w.size() - 2] != "from" || !statement.condition.empty()) {
        error = statement.origin + ": write \"frames PATTERN PARAMETER=A..B ... from TEMPLATE.svg\"";
        return std::nullopt;
    }
    Block block;
    block.pattern = w[1];
    block.origin = statement.origin;
    const std::optional<std::string> source = normalArtPath(folder + w.back());
    if (!source) {
        error = statement.origin + ": the template lies outside the art folder";
        return std::nullopt;
    }
    block.source = *source;
    // Starts after the pattern and stops before the closing "from SOURCE".
    for (std::size_t i = 2; i + 2 < w.size(); ++i) {
        std::optional<Parameter> parameter = parseParameter(w[i]);
        if (!parameter) {
            error = statement.origin + ": \"" + w[i] + "\" is no parameter (name=A..B, name=A,B or name=A)";
            return std::nullopt;
        }
        block.parameters.push_back(std::move(*parameter));
    }
    return block;
}

// The frame name from the pattern: "{var}" or "{var:03}".
std::optional<std::string> frameName(const std::string& pattern, const ArtVariables& variables, std::string& error) {
    // Reads the inside of one brace. For "level:03" the width is 3 and the name is cut to "level",
    // so a level of 7 becomes "007"; a number longer than the width is kept whole.
    const auto digits = [&variables](const std::string& inside, std::string& fault) -> std::optional<std::string> {
        std::string name = inside;
        int width = 0;
        const std::size_t colon = name.find(':');
        if (colon != std::string::npos) {
            if (!parseInteger(name.substr(colon + 1), width) || width < 0 || width > 9) {
                fault = "\"{" + name + "}\" has no digit count";
                return std::nullopt;
            }
            name.resize(colon);
        }
        const auto found = variables.find(name);
        if (found == variables.end()) {
            fault = "the name pattern uses \"" + name + "\", which no parameter gives";
            return std::nullopt;
        }
        // Variables are doubles, so the value is rounded to print without decimals.
        std::string text = std::to_string(static_cast<long long>(std::llround(found->second)));
        if (static_cast<int>(text.size()) < width) {
            text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
        }
        return text;
    };
    const std::optional<std::string> name = replaceBraces(pattern, digits, error);
    if (!name) {
        return std::nullopt;
    }
    return *name + ".png";
}

// What a statement may carry. The number counts leave out the element, the word and an "about"
// pair.
struct EditShape {
    EditKind kind;
    std::size_t fewestNumbers;
    std::size_t mostNumbers;
    bool hasWord;   // a word comes before the numbers (Paint, Set)
};

// Built on the first call and shared after that; a new kind of edit needs a row here before
// resolve accepts it.
const std::map<std::string, EditShape>& editShapes() {
    static const std::map<std::string, EditShape> shapes = {
        {"show", {EditKind::Show, 0, 0, false}},   {"hide", {EditKind::Hide, 0, 0, false}},
        {"paint", {EditKind::Paint, 0, 0, true}},  {"turn", {EditKind::Turn, 1, 1, false}},
        {"move", {EditKind::Move, 2, 2, false}},   {"scale", {EditKind::Scale, 1, 2, false}},
        {"fade", {EditKind::Fade, 1, 1, false}},   {"set", {EditKind::Set, 0, 0, true}},
        {"repeat", {EditKind::Repeat, 3, 3, false}}, {"view", {EditKind::View, 4, 4, false}},
        {"part", {EditKind::Part, 4, 4, false}},
    };
    return shapes;
}

// Appends as it goes, so out may hold some of the values when this fails.
bool evaluateAll(const std::vector<std::string>& texts, const ArtVariables& variables, std::vector<double>& out,
                 std::string& error) {
    for (const std::string& text : texts) {
        const std::optional<double> value = evaluateExpression(text, variables, error);
        if (!value) {
            return false;
        }
        out.push_back(*value);
    }
    return true;
}

// One statement for one frame; false with the reason when it cannot be done.
bool resolve(const Statement& statement, ArtVariables& variables, std::vector<FrameEdit>& edits, std::string& error) {
    const std::vector<std::string>& w = statement.words;
    // Handled before the table because it changes the variables and adds no edit.
    if (w[0] == "let") {
        if (w.size() < 4 || w[2] != "=") {
            error = "write \"let NAME = EXPRESSION\"";
            return false;
        }
        const std::optional<double> value = evaluateExpression(joined(w, 3, w.size()), variables, error);
        if (!value) {
            return false;
        }
        // An existing name is overwritten, so a "let" may replace a parameter for the lines below
        // it; the frame's file name is fixed by then.
        variables[w[1]] = *value;
        return true;
    }
    const auto shape = editShapes().find(w[0]);
    if (shape == editShapes().end()) {
        error = "\"" + w[0] + "\" is no statement of a family description";
        return false;
    }
    if (!statement.condition.empty()) {
        const std::optional<double> holds = evaluateExpression(statement.condition, variables, error);
        if (!holds) {
            return false;
        }
        // A condition that does not hold is success with no edit. The return comes before the
        // argument checks, so those are made only in frames where the statement applies.
        if (*holds == 0) {
            return true;
        }
    }
    FrameEdit edit;
    edit.kind = shape->second.kind;
    // The view and the part are the whole frame's, not an element's.
    const bool whole = edit.kind == EditKind::View || edit.kind == EditKind::Part;
    // The index of the first argument: right after the keyword for the whole frame, otherwise
    // after the element's name.
    std::size_t at = whole ? 1 : 2;
    if (!whole) {
        if (w.size() < 2) {
            error = w[0] + " names no element";
            return false;
        }
        edit.target = w[1];
    }
    if (shape->second.hasWord) {
        if (w.size() <= at) {
            error = w[0] + " " + edit.target + " needs a " + (edit.kind == EditKind::Paint ? "colour" : "attribute");
            return false;
        }
        edit.word = w[at++];
        if (edit.kind == EditKind::Set) {
            // Everything after the attribute is its value, with spaces allowed and expressions
            // only inside braces. Moving the position to the end leaves no numbers, as the table
            // demands for this kind.
            const std::optional<std::string> value = substituteExpressions(joined(w, at, w.size()), variables, error);
            if (!value) {
                return false;
            }
            edit.text = *value;
            at = w.size();
        }
    }
    std::vector<std::string> numbers(w.begin() + static_cast<long>(std::min(at, w.size())), w.end());
    // In "turn needle 30 about 50 60" the third word from the end is "about". It is removed and
    // the centre stays behind as the last two numbers, giving 30, 50, 60 with the flag set.
    if ((edit.kind == EditKind::Turn || edit.kind == EditKind::Scale) && numbers.size() >= 3 &&
        numbers[numbers.size() - 3] == "about") {
        edit.about = true;
        numbers.erase(numbers.end() - 3);
    }
    // The centre is not counted, so the example above has one number, as a turn needs. The flag
    // guarantees at least two numbers here, so the subtraction cannot wrap.
    const std::size_t given = numbers.size() - (edit.about ? 2 : 0);
    if (given < shape->second.fewestNumbers || given > shape->second.mostNumbers) {
        error = "\"" + joined(w, 0, w.size()) + "\" has the wrong number of arguments";
        return false;
    }
    if (!evaluateAll(numbers, variables, edit.numbers, error)) {
        return false;
    }
    edits.push_back(std::move(edit));
    return true;
}

bool expandBlock(const Block& block, std::vector<FrameArt>& out, std::string& error) {
    // One position per parameter, counted up like an odometer.
    std::vector<std::size_t> index(block.parameters.size(), 0);
    for (;;) {
        // Made afresh for each frame, so what a "let" sets does not leak into the next one.
        ArtVariables variables;
        for (std::size_t p = 0; p < block.parameters.size(); ++p) {
            variables[block.parameters[p].name] = block.parameters[p].values[index[p]];
        }
        // Runs before the statements, so the pattern can use parameters but no "let" names.
        const std::optional<std::string> name = frameName(block.pattern, variables, error);
        if (!name) {
            error = block.origin + ": " + error;
            return false;
        }
        FrameArt frame{*name, block.source, {}, block.origin};
        for (const Statement& statement : block.statements) {
            if (!resolve(statement, variables, frame.edits, error)) {
                error = statement.origin + ": " + error + " (frame " + *name + ")";
                return false;
            }
        }
        out.push_back(std::move(frame));
        // The next combination, the last parameter fastest.
        std::size_t p = index.size();
        // A position that reaches its end returns to 0 and carries to the one before. With 2 and 3
        // values the order is 00, 01, 02, 10, 11, 12. When the carry runs past the first position,
        // p is 0 and all combinations are done, which holds at once for a block without
        // parameters.
        while (p > 0 && ++index[p - 1] == block.parameters[p - 1].values.size()) {
            index[--p] = 0;
        }
        if (p == 0) {
            return true;
        }
    }
}

}  // namespace

// Works on the text alone, without looking at the disk. "ui/../fonts/./a.svg" becomes
// "fonts/a.svg".
std::optional<std::string> normalArtPath(const std::string& path) {
    std::vector<std::string> parts;
    std::istringstream in(path);
    for (std::string part; std::getline(in, part, '/');) {
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            // A step up with nothing left to leave would climb out of the art folder, so
            // "a/../../b" is refused although "a/../b" is not.
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    // The check for no parts comes first, so front() is not called on an empty path. A leading
    // slash vanished in the split and has to be looked for in the original text.
    if (parts.empty() || path.front() == '/') {
        return std::nullopt;
    }
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : "/") + part;
    }
    return out;
}

std::optional<std::vector<FrameArt>> readFamily(const std::string& path, const ArtFileReader& read,
                                                std::string& error) {
    std::vector<SourceLine> lines;
    if (!gatherLines(path, read, 0, lines, error)) {
        return std::nullopt;
    }
    std::vector<Block> blocks;
    // A statement belongs to the latest "frames" line. Included lines are already in place, so an
    // include below such a line adds its statements to that block.
    for (const SourceLine& line : lines) {
        const Statement statement = toStatement(line);
        if (statement.words.empty()) {
            error = statement.origin + ": a condition needs a statement before it";
            return std::nullopt;
        }
        if (statement.words[0] == "frames") {
            // Templates are found relative to the family file's folder, even when the "frames"
            // line came from an include in another folder.
            std::optional<Block> block = parseFramesLine(statement, folderOf(path), error);
            if (!block) {
                return std::nullopt;
            }
            blocks.push_back(std::move(*block));
            continue;
        }
        if (blocks.empty()) {
            error = statement.origin + ": a statement before the first \"frames\" line";
            return std::nullopt;
        }
        blocks.back().statements.push_back(statement);
    }
    // Expansion starts only after all lines are grouped, so a badly written "frames" line is
    // reported before any fault in evaluating a statement.
    std::vector<FrameArt> frames;
    for (const Block& block : blocks) {
        if (!expandBlock(block, frames, error)) {
            return std::nullopt;
        }
    }
    return frames;
}

}  // namespace sheetpainter
