/*
 * Computes small arithmetic and logic expressions written as text, and fills their results into
 * the braces of longer text. Each level of precedence has a method that calls the next tighter
 * one, from "or" down to numbers, names and calls, and values are computed while reading, so no
 * tree is built. A fault does not unwind the calls: it is noted in m_error, the loops stop on it,
 * and parse() finally discards the value and returns nullopt. Brace replacement knows nothing of
 * expressions and gets the evaluator passed in as a function.
 */
#include "tools/sheetpainter/ArtExpression.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace sheetpainter {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// A recursive descent over the text; the first fault stops it.
class Parser {
public:
    // Both arguments are kept by reference and must outlive the parser.
    Parser(const std::string& text, const ArtVariables& variables) : m_text(text), m_variables(variables) {}

    std::optional<double> parse(std::string& error) {
        const double value = parseOr();
        skipSpace();
        // Text left over is a fault of its own: "1 2" evaluates the 1 and then reports the "2".
        if (m_error.empty() && m_at < m_text.size()) {
            fault("unexpected \"" + m_text.substr(m_at) + "\"");
        }
        if (!m_error.empty()) {
            error = "in \"" + m_text + "\": " + m_error;
            return std::nullopt;
        }
        return value;
    }

private:
    void fault(const std::string& reason) {
        // Only the first reason is kept, as later ones tend to follow from it. "(1+" first ends
        // too soon and then also lacks its parenthesis; the message names the former.
        if (m_error.empty()) {
            m_error = reason;
        }
    }

    void skipSpace() {
        // The cast is needed because isspace is undefined for negative values, which a plain char
        // may hold.
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) {
            ++m_at;
        }
    }

    // Takes the symbol when it comes next.
    bool take(const std::string& symbol) {
        skipSpace();
        // compare clamps the length at the end of the text, and m_at never passes that end, so a
        // symbol asked for there just fails to match.
        if (m_text.compare(m_at, symbol.size(), symbol) != 0) {
            return false;
        }
        m_at += symbol.size();
        return true;
    }

    // Takes a whole word when it comes next ("and" but not "android").
    bool takeWord(const std::string& word) {
        skipSpace();
        const std::size_t end = m_at + word.size();
        if (m_text.compare(m_at, word.size(), word) != 0 ||
            (end < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[end])) || m_text[end] == '_'))) {
            return false;
        }
        m_at = end;
        return true;
    }

    double parseOr() {
        double value = parseAnd();
        while (m_error.empty() && takeWord("or")) {
            const double right = parseAnd();
            // The right side is parsed before this line, so nothing is short-circuited: "1 or 1/0"
            // is still a fault. The result becomes 1 or 0, while a lone "2" with no operator stays
            // 2.
            value = (value != 0 || right != 0) ? 1 : 0;
        }
        return value;
    }

    // Binds tighter than "or": "1 or 0 and 0" is 1.
    double parseAnd() {
        double value = parseNot();
        while (m_error.empty() && takeWord("and")) {
            const double right = parseNot();
            value = (value != 0 && right != 0) ? 1 : 0;
        }
        return value;
    }

    // Sits above the comparisons, so "not 1 == 2" negates the whole comparison and gives 1. The
    // recursion allows "not not 3", which is 1.
    double parseNot() {
        if (takeWord("not")) {
            return parseNot() == 0 ? 1 : 0;
        }
        return parseComparison();
    }

    // Takes at most one comparison. In "1 < 2 < 3" the second "<" is left over and parse() reports
    // it; parentheses are needed to compare a result again.
    double parseComparison() {
        const double left = parseSum();
        // Two-character symbols first, so "<=" is not read as "<".
        if (take("<=")) return left <= parseSum() ? 1 : 0;
        if (take(">=")) return left >= parseSum() ? 1 : 0;
        if (take("==")) return left == parseSum() ? 1 : 0;
        if (take("!=")) return left != parseSum() ? 1 : 0;
        if (take("<")) return left < parseSum() ? 1 : 0;
        if (take(">")) return left > parseSum() ? 1 : 0;
        return left;
    }

    double parseSum() {
        // Working in a loop makes the operators group from the left: "10-4-3" is 3, not 9.
        double value = parseTerm();
        while (m_error.empty()) {
            if (take("+")) {
                value += parseTerm();
            } else if (take("-")) {
                value -= parseTerm();
            } else {
                break;
            }
        }
        return value;
    }

    double parseTerm() {
        double value = parseUnary();
        while (m_error.empty()) {
            // At most one of the three symbols is taken, and with both flags false it was "*".
            const bool divide = take("/");
            const bool remainder = !divide && take("%");
            if (!divide && !remainder && !take("*")) {
                break;
            }
            const double right = parseUnary();
            if (!divide && !remainder) {
                value *= right;
                continue;
            }
            // Tested for "/" and "%" alike, before either divides.
            if (right == 0) {
                fault("division by zero");
                return 0;
            }
            // The remainder takes the sign of the divisor, which suits wrapping an angle: for -30
            // % 360 the floor is -1, so the result is -30 + 360 = 330.
            value = divide ? value / right : value - right * std::floor(value / right);
        }
        return value;
    }

    // Binds tighter than "*", so "2*-3" needs no parentheses, and "--3" is 3.
    double parseUnary() {
        if (take("-")) {
            return -parseUnary();
        }
        return parsePrimary();
    }

    double parsePrimary() {
        skipSpace();
        if (m_at >= m_text.size()) {
            fault("an expression ends too soon");
            return 0;
        }
        // Read before take() can move the position, since the branches and the message below need
        // the character that stood here.
        const char c = m_text[m_at];
        if (take("(")) {
            const double value = parseOr();
            if (!take(")")) {
                fault("a parenthesis is left open");
            }
            return value;
        }
        // A leading point is let through for ".5"; a point alone is then refused by parseNumber.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            return parseNumber();
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            return parseName();
        }
        fault(std::string("unexpected \"") + c + "\"");
        return 0;
    }

    double parseNumber() {
        const char* const start = m_text.c_str() + m_at;
        char* end = nullptr;
        // strtod takes the longest number it can, so "1e3" is one number, 1000, while "2e" gives 2
        // and leaves the "e" to be reported.
        const double value = std::strtod(start, &end);
        if (end == start) {
            fault("a malformed number");
            return 0;
        }
        m_at += static_cast<std::size_t>(end - start);
        return value;
    }

    // parsePrimary has already seen a letter or underscore here, so the name is not empty and
    // digits can only follow.
    double parseName() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_')) {
            ++m_at;
        }
        const std::string name = m_text.substr(start, m_at - start);
        // A parenthesis decides for a function before the variables are searched, so a variable
        // named "min" and the function min() can be used together.
        if (take("(")) {
            return parseCall(name);
        }
        const auto found = m_variables.find(name);
        if (found == m_variables.end()) {
            fault("unknown name \"" + name + "\"");
            return 0;
        }
        return found->second;
    }

    double parseCall(const std::string& name) {
        std::vector<double> arguments;
        // An empty list skips the loop, which would otherwise demand an expression; the call is
        // then refused for its argument count.
        if (!take(")")) {
            do {
                arguments.push_back(parseOr());
            } while (m_error.empty() && take(","));
            if (!take(")")) {
                fault("the call of " + name + " is left open");
                return 0;
            }
        }
        return call(name, arguments);
    }

    // Name and count must both fit, so "min(3)" and "sin(1, 2)" end in the fault below. round
    // takes halves away from zero: -2.5 becomes -3.
    double call(const std::string& name, const std::vector<double>& a) {
        const bool one = a.size() == 1;
        if (one && name == "floor") return std::floor(a[0]);
        if (one && name == "ceil") return std::ceil(a[0]);
        if (one && name == "round") return std::round(a[0]);
        if (one && name == "abs") return std::fabs(a[0]);
        if (one && name == "sin") return std::sin(a[0] * kRadiansPerDegree);
        if (one && name == "cos") return std::cos(a[0] * kRadiansPerDegree);
        if (a.size() >= 2 && name == "min") {
            double value = a[0];
            for (const double x : a) value = std::min(value, x);
            return value;
        }
        if (a.size() >= 2 && name == "max") {
            double value = a[0];
            for (const double x : a) value = std::max(value, x);
            return value;
        }
        fault("unknown function " + name + " of " + std::to_string(a.size()) + " arguments");
        return 0;
    }

    const std::string& m_text;
    const ArtVariables& m_variables;
    std::size_t m_at = 0;
    // Empty means no fault so far; the parsing loops rely on that to stop.
    std::string m_error;
};

}  // namespace

std::optional<double> evaluateExpression(const std::string& text, const ArtVariables& variables,
                                         std::string& error) {
    return Parser(text, variables).parse(error);
}

std::string formatNumber(const double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string out = text;
    // The text has a decimal point at this stage, so the trim cannot eat into whole digits:
    // "100.000" becomes "100." and then "100", and "0.500" becomes "0.5".
    out.erase(out.find_last_not_of('0') + 1);
    if (!out.empty() && out.back() == '.') {
        out.pop_back();
    }
    // A small negative value such as -0.0001 prints as "-0.000" and is trimmed to "-0".
    return out == "-0" ? "0" : out;
}

std::optional<std::string> replaceBraces(
    const std::string& text, const std::function<std::optional<std::string>(const std::string&, std::string&)>& value,
    std::string& error) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos) {
            out += text.substr(at);
            break;
        }
        // The first closing brace ends the part, so braces do not nest. A closing brace with no
        // opening one before it is copied as plain text.
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) {
            error = "in \"" + text + "\": a brace is left open";
            return std::nullopt;
        }
        // The function has to fill in error itself when it fails; nothing is added here.
        const std::optional<std::string> inside = value(text.substr(open + 1, close - open - 1), error);
        if (!inside) {
            return std::nullopt;
        }
        out += text.substr(at, open - at) + *inside;
        // Scanning goes on after the brace in the source text, so braces within a replacement are
        // not expanded again.
        at = close + 1;
    }
    return out;
}

std::optional<std::string> substituteExpressions(const std::string& text, const ArtVariables& variables,
                                                 std::string& error) {
    return replaceBraces(
        text,
        [&variables](const std::string& inside, std::string& fault) -> std::optional<std::string> {
            const std::optional<double> value = evaluateExpression(inside, variables, fault);
            if (!value) {
                return std::nullopt;
            }
            return formatNumber(*value);
        },
        error);
}

}  // namespace sheetpainter
