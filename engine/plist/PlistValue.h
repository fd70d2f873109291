#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One value of a property list: a dictionary (keys kept in file order), an
// array, a string, an integer, a real or a boolean. Scalars convert leniently
// between each other, as files write numbers either way.
class PlistValue {
public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Bool };
    using Entry = std::pair<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue dict() { return PlistValue(Type::Dict); }
    static PlistValue array() { return PlistValue(Type::Array); }
    static PlistValue string(std::string text);
    static PlistValue integer(std::int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isDict() const { return m_type == Type::Dict; }
    bool isArray() const { return m_type == Type::Array; }

    // Dictionary access. The first entry of a key wins; a missing key, or a
    // value that is no dictionary, gives the null value.
    const PlistValue* find(const std::string& key) const;
    const PlistValue& operator[](const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    const std::vector<Entry>& entries() const { return m_entries; }
    // Appends unless the key is already there; returns whether it was added.
    bool insert(std::string key, PlistValue value);

    // Array access.
    const std::vector<PlistValue>& items() const { return m_items; }
    void append(PlistValue value) { m_items.push_back(std::move(value)); }

    // Scalars: a string reads like a decimal prefix, a boolean as 0 or 1;
    // containers and null read as "", 0 and false.
    std::string asString() const;
    std::int64_t asInteger() const;
    double asReal() const;
    bool asBool() const;

private:
    explicit PlistValue(Type type) : m_type(type) {}

    Type m_type = Type::Null;
    std::string m_text;
    std::int64_t m_integer = 0;
    double m_real = 0;
    std::vector<Entry> m_entries;
    std::vector<PlistValue> m_items;
};

}  // namespace engine
