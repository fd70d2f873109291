#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace fort {

// The longest reply text taken from one reply: a declared length above it is
// refused before anything is inflated, and the text never grows past it.
constexpr std::size_t kMaxReplyTextBytes = 4u * 1024u * 1024u;

// A reply body is a decimal length, one space and a zlib stream. The text is
// the inflated data cut at the declared length and at its first zero byte. A
// body without a space, or whose length reads as 0, is its own text, byte
// for byte.
// Refused (nullopt, with the reason) when the declared length is over the
// limit (then `overLimit`, when given, is set), or the stream does not
// inflate or ends early.
std::optional<std::string> unframeReply(const std::uint8_t* body, std::size_t size, std::string* reason,
                                        bool* overLimit = nullptr);

}  // namespace fort
