#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sheetpainter {

// The numbers an art description computes with: a frame's parameters
// (level, angle, frame ...) and the values its "let" lines derive.
using ArtVariables = std::map<std::string, double>;

// Evaluates one expression of an art description: numbers, variables,
// + - * / % (a floored remainder), comparisons (< <= > >= == !=, 1 or 0),
// and, or, not, parentheses, and the functions min, max, floor, ceil, round,
// abs, sin and cos (of degrees). nullopt, with the reason, for anything
// else: an unknown name, a division by zero, a stray token.
std::optional<double> evaluateExpression(const std::string& text, const ArtVariables& variables,
                                         std::string& error);

// A number as an SVG attribute writes it: at most three decimals, no
// trailing zeros ("12", "0.5", "-3.125").
std::string formatNumber(double value);

// Text with every "{...}" replaced by what `value` makes of its inside;
// nullopt, with the reason, when a brace is left open or `value` fails.
std::optional<std::string> replaceBraces(
    const std::string& text, const std::function<std::optional<std::string>(const std::string&, std::string&)>& value,
    std::string& error);

// Text with every "{expression}" replaced by its value; nullopt, with the
// reason, when one fails or a brace is left open.
std::optional<std::string> substituteExpressions(const std::string& text, const ArtVariables& variables,
                                                 std::string& error);

}  // namespace sheetpainter
