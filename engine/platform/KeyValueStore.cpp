/*
 * Keeps typed values in a map that is filled from the file on first use and written back by flush.
 * Getters go through find and setters through set, and both load first. Changes stay in memory
 * until flush, which does nothing unless a set has marked the store dirty.
 */
#include "engine/platform/KeyValueStore.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStoreFormat.h"

namespace engine {

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore(std::string fileName) : m_fileName(std::move(fileName)) {}

std::string KeyValueStore::fullPath() const {
    // Built anew on each call, so a change of writable folder affects the next load or flush but
    // not values already in memory.
    return FileUtils::instance().writablePath() + m_fileName;
}

int KeyValueStore::getInteger(const std::string& key, int defaultValue) const {
    const Value* const value = find(key, Type::Integer);
    return value ? value->integer : defaultValue;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    const Value* const value = find(key, Type::Bool);
    // Booleans share the integer field, but their type tag keeps getInteger from reading them.
    return value ? value->integer != 0 : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    const Value* const value = find(key, Type::String);
    return value ? value->text : defaultValue;
}

void KeyValueStore::setInteger(const std::string& key, int value) {
    set(key, Value{Type::Integer, value, {}});
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, Value{Type::Bool, value ? 1 : 0, {}});
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, Value{Type::String, 0, value});
}

bool KeyValueStore::flush() {
    ensureLoaded();
    if (!m_dirty) {
        return true;
    }
    if (!FileUtils::instance().writeFile(fullPath(), encodeKeyValues(m_values))) {
        logError("key/value store %s could not be written", m_fileName.c_str());
        return false;
    }
    // Cleared only after a successful write, so a failed flush is tried again by the next one.
    m_dirty = false;
    return true;
}

void KeyValueStore::reload() {
    m_values.clear();
    m_loaded = false;
    m_dirty = false;
}

const KeyValueStore::Value* KeyValueStore::find(const std::string& key, Type type) const {
    ensureLoaded();
    const auto found = m_values.find(key);
    // Points into the map, so it must not be held across reload, which clears the entries.
    return found != m_values.end() && found->second.type == type ? &found->second : nullptr;
}

void KeyValueStore::set(const std::string& key, Value value) {
    // Loading must come before the change: a later load would replace the whole map and lose it.
    ensureLoaded();
    // Replaces the entry whole, so a key may change its type.
    m_values[key] = std::move(value);
    m_dirty = true;
}

void KeyValueStore::ensureLoaded() const {
    if (m_loaded) {
        return;
    }
    // Set before the read, so a missing or damaged file is tried and reported once, not at every
    // access, until reload.
    m_loaded = true;
    const std::string path = fullPath();
    if (!FileUtils::instance().fileExists(path)) {
        return;
    }
    const auto bytes = FileUtils::instance().readFile(path);
    // This text stays when the read itself fails; otherwise the decoder can supply its own reason.
    std::string reason = "unreadable";
    auto values = bytes ? decodeKeyValues(*bytes, reason) : std::nullopt;
    if (!values) {
        logWarning("key/value store %s is damaged (%s); starting empty", m_fileName.c_str(), reason.c_str());
        return;
    }
    m_values = std::move(*values);
}

}  // namespace engine
