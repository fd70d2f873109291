#pragma once

#include <cstdint>

#include "lumen/net/MsgDecoderKey.h"

namespace lumen {

// The key both ends use unless told otherwise.
constexpr std::uint8_t kDefaultMsgKey = 0x5a;

// A one-byte key.
class MsgDecoderKey_Simple : public MsgDecoderKey {
public:
    explicit MsgDecoderKey_Simple(std::uint8_t key = kDefaultMsgKey) : m_key(key) {}

    void* getKeyPtr() override { return &m_key; }
    const void* getKeyPtr() const override { return &m_key; }
    int getKeySize() const override { return 1; }

    std::uint8_t getKey() const { return m_key; }
    void setKey(std::uint8_t key) { m_key = key; }

private:
    std::uint8_t m_key;
};

}  // namespace lumen
