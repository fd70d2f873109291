/*
 * Fills a format string with a small parser of its own. formatChecked copies the text up to each
 * '%', then has readPlaceholder parse the placeholder, fits compare it with the next value and
 * appendValue write that value padded. Values are used strictly from left to right. The result
 * grows in a separate string, so a failure halfway drops it and returns the whole format through
 * refuse.
 */
#include "lumen/text/CheckedFormat.h"

#include <string>

#include "engine/base/Log.h"

namespace lumen {

namespace {

constexpr std::size_t kMaxWidth = 99;

// One placeholder as written: %[-0][width](d|i|s).
struct Placeholder {
    bool leftAlign = false;
    bool zeroPad = false;
    std::size_t width = 0;
    char conversion = 0;
};

// Reads the placeholder whose '%' is at `at`; on success `at` ends after it.
bool readPlaceholder(std::string_view format, std::size_t& at, Placeholder& out) {
    std::size_t i = at + 1;
    // At most one flag is taken. In "%-05d" the '0' after the '-' is read as a width digit, giving
    // left alignment and width 5.
    if (i < format.size() && (format[i] == '-' || format[i] == '0')) {
        out.leftAlign = format[i] == '-';
        out.zeroPad = format[i] == '0';
        ++i;
    }
    std::size_t digits = 0;
    // Stopping after two digits leaves the '3' of "%123d" to be read as the conversion, which
    // refuses the format.
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && digits < 2) {
        out.width = out.width * 10 + static_cast<std::size_t>(format[i] - '0');
        ++i;
        ++digits;
    }
    // Reached by a '%' at the end of the format, or one followed only by a flag or width.
    if (i >= format.size()) {
        return false;
    }
    out.conversion = format[i];
    if (out.conversion != 'd' && out.conversion != 'i' && out.conversion != 's') {
        return false;
    }
    at = i + 1;
    return out.width <= kMaxWidth;
}

bool fits(const Placeholder& placeholder, const FormatArg& arg) {
    const bool wantsText = placeholder.conversion == 's';
    return wantsText == (arg.kind() == FormatArg::Kind::Text);
}

// Width counts bytes, as printf's does.
void appendPadded(std::string& out, const Placeholder& placeholder, const std::string& value) {
    // Comparing first keeps the unsigned subtraction from wrapping; a value longer than the width
    // is written whole.
    const std::size_t pad = value.size() < placeholder.width ? placeholder.width - value.size() : 0;
    if (placeholder.leftAlign) {
        out += value;
        out.append(pad, ' ');
        return;
    }
    // The sign goes before the zeros: -5 with "%04d" has a pad of 2 and gives "-005". A text
    // ignores the '0' flag and is padded with blanks.
    if (placeholder.zeroPad && placeholder.conversion != 's') {
        const bool negative = !value.empty() && value[0] == '-';
        if (negative) {
            out += '-';
        }
        out.append(pad, '0');
        out.append(value, negative ? 1 : 0, std::string::npos);
        return;
    }
    out.append(pad, ' ');
    out += value;
}

void appendValue(std::string& out, const Placeholder& placeholder, const FormatArg& arg) {
    const std::string value = arg.kind() == FormatArg::Kind::Text ? std::string(arg.text()) : std::to_string(arg.number());
    appendPadded(out, placeholder, value);
}

std::string refuse(std::string_view format, const char* why) {
    // A string_view need not end in a zero byte, so the log call needs this copy.
    const std::string text(format);
    engine::logWarning("format \"%s\" shown without its values: %s", text.c_str(), why);
    return text;
}

}  // namespace

std::string formatChecked(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    const FormatArg* next = args.begin();
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find('%', at);
        out.append(format, at, percent == std::string_view::npos ? std::string_view::npos : percent - at);
        if (percent == std::string_view::npos) {
            break;
        }
        // Tested before readPlaceholder, which would refuse the second '%' as an unknown
        // conversion.
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            out += '%';
            at = percent + 2;
            continue;
        }
        Placeholder placeholder;
        at = percent;
        if (!readPlaceholder(format, at, placeholder)) {
            return refuse(format, "a placeholder other than %d, %i, %s or %%");
        }
        // Has to come before *next is read. Values left over when the format ends are ignored
        // without a log line.
        if (next == args.end()) {
            return refuse(format, "more placeholders than values");
        }
        if (!fits(placeholder, *next)) {
            return refuse(format, "a placeholder of the wrong type");
        }
        appendValue(out, placeholder, *next);
        ++next;
    }
    return out;
}

}  // namespace lumen
