#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace lumen {

// One value handed to a checked format: a whole number (for %d and %i) or a
// text (for %s).
class FormatArg {
public:
    enum class Kind { Number, Text };

    template <class Integer, std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>, int> = 0>
    FormatArg(Integer number) : m_kind(Kind::Number), m_number(static_cast<std::int64_t>(number)) {}
    FormatArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    FormatArg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
    FormatArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}

    Kind kind() const { return m_kind; }
    std::int64_t number() const { return m_number; }
    std::string_view text() const { return m_text; }

private:
    Kind m_kind;
    std::int64_t m_number = 0;
    std::string_view m_text;
};

// Fills a format that comes from a table the server can replace, so it is
// never handed to printf. The format may use, in order, the placeholders of
// the values given and no others: %d or %i for a number, %s for a text, each
// with an optional '-' or '0' flag and a width of up to two digits; %% is one
// '%'. It may use fewer placeholders than values. Any other format (an unknown
// or extra placeholder, a wrong type, a lone '%') comes back unchanged, and
// the refusal is logged.
std::string formatChecked(std::string_view format, std::initializer_list<FormatArg> args);

// The same with the values as arguments: formatText(view, "250"), formatText(view, 3, name).
template <class... Args>
std::string formatText(std::string_view format, const Args&... args) {
    return formatChecked(format, {FormatArg(args)...});
}

}  // namespace lumen
