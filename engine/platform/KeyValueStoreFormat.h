#pragma once

// The key/value store's file: "VKV1", u32 entry count, then per entry u8
// type, u32 key length, key bytes and the value (integer: 4 bytes; bool: 1
// byte 0 or 1; string: u32 length and bytes), then a CRC-32 of everything
// before it. All integers little-endian.

#include <optional>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {

Bytes encodeKeyValues(const KeyValueStore::Values& values);

// nullopt with the reason when the bytes are not a sound store file.
std::optional<KeyValueStore::Values> decodeKeyValues(const Bytes& bytes, std::string& reason);

}  // namespace engine
