#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// The persistent key/value store: integers, booleans and strings by key, in
// one file in the writable folder. The file is read on first use and written
// whole (atomically) by flush. Keys and texts may hold any bytes. A missing
// key, or one that holds another type, reads as the given default.
class KeyValueStore {
public:
    static constexpr const char* kDefaultFileName = "keyvalues.dat";

    // The process-wide store in kDefaultFileName.
    static KeyValueStore& instance();

    // A store kept in that file of the writable folder.
    explicit KeyValueStore(std::string fileName = kDefaultFileName);

    int getInteger(const std::string& key, int defaultValue = 0) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    std::string getString(const std::string& key, const std::string& defaultValue = std::string()) const;

    void setInteger(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);

    // Writes the store when something changed since the last flush; false
    // (and a logged line) when the file could not be written.
    bool flush();

    // Drops what is in memory, unflushed changes too; the next use reads the file again.
    void reload();

    // The file's full path in the current writable folder.
    std::string fullPath() const;

    enum class Type : std::uint8_t { Integer = 1, Bool = 2, String = 3 };
    struct Value {
        Type type = Type::Integer;
        std::int32_t integer = 0;
        std::string text;
    };
    using Values = std::map<std::string, Value>;

private:
    const Value* find(const std::string& key, Type type) const;
    void set(const std::string& key, Value value);
    void ensureLoaded() const;

    std::string m_fileName;
    mutable Values m_values;
    mutable bool m_loaded = false;
    bool m_dirty = false;
};

}  // namespace engine
