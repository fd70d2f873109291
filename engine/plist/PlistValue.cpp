/*
 * Builds property list values and converts between the scalar types on reading. A value carries
 * its type and one field for each kind of content, and the type decides which field the readers
 * use; booleans share the integer field. Dictionary entries sit in a vector, so lookups scan it in
 * order.
 */
#include "engine/plist/PlistValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// One shared null value lets operator[] return a reference for a missing key. It has no entries,
// so chained lookups such as value["a"]["b"] give null again when "a" is absent.
const PlistValue& nullValue() {
    static const PlistValue value;
    return value;
}

std::int64_t clampToInteger(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Converting a double outside the 64-bit range is undefined, so values from 9.2e18 up, just
    // short of the true limit near 9.223e18, become the maximum. The negative side mirrors this.
    if (value >= 9.2e18) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -9.2e18) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace

PlistValue PlistValue::string(std::string text) {
    PlistValue value(Type::String);
    value.m_text = std::move(text);
    return value;
}

PlistValue PlistValue::integer(std::int64_t number) {
    PlistValue value(Type::Integer);
    value.m_integer = number;
    return value;
}

PlistValue PlistValue::real(double number) {
    PlistValue value(Type::Real);
    value.m_real = number;
    return value;
}

PlistValue PlistValue::boolean(bool flag) {
    PlistValue value(Type::Bool);
    value.m_integer = flag ? 1 : 0;
    return value;
}

// The returned pointer leads into m_entries, so a later insert may invalidate it.
const PlistValue* PlistValue::find(const std::string& key) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    const PlistValue* value = find(key);
    return value ? *value : nullValue();
}

bool PlistValue::insert(std::string key, PlistValue value) {
    if (m_type != Type::Dict || contains(key)) {
        return false;
    }
    m_entries.emplace_back(std::move(key), std::move(value));
    return true;
}

std::string PlistValue::asString() const {
    switch (m_type) {
        case Type::String: return m_text;
        case Type::Integer: return std::to_string(m_integer);
        case Type::Real: {
            char text[32];
            // Seventeen significant digits are enough to read the same double back, though 0.1
            // appears as 0.10000000000000001. The longest result, 24 characters, fits the buffer.
            std::snprintf(text, sizeof text, "%.17g", m_real);
            return text;
        }
        case Type::Bool: return m_integer ? "true" : "false";
        default: return {};
    }
}

std::int64_t PlistValue::asInteger() const {
    switch (m_type) {
        // Stops at the first character that doesn't fit: "12px" gives 12, "3.7" gives 3 and "px"
        // gives 0.
        case Type::String: return std::strtoll(m_text.c_str(), nullptr, 10);
        case Type::Integer:
        case Type::Bool: return m_integer;
        case Type::Real: return clampToInteger(m_real);
        default: return 0;
    }
}

double PlistValue::asReal() const {
    switch (m_type) {
        case Type::String: return std::strtod(m_text.c_str(), nullptr);
        case Type::Integer:
        case Type::Bool: return static_cast<double>(m_integer);
        case Type::Real: return m_real;
        default: return 0;
    }
}

bool PlistValue::asBool() const {
    switch (m_type) {
        case Type::String: return m_text == "true" || m_text == "YES" || std::strtoll(m_text.c_str(), nullptr, 10) != 0;
        case Type::Integer:
        case Type::Bool: return m_integer != 0;
        case Type::Real: return m_real != 0;
        default: return false;
    }
}

}  // namespace engine
