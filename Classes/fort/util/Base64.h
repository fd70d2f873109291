#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fort {

// Base64 with the RFC 4648 alphabet and "=" padding; a line break "\r\n"
// follows every 76 characters.
std::string base64Encode(const std::uint8_t* data, std::size_t n);

// Decodes at most count characters of the text (never past its end). A line
// break at a group's start is skipped; a character outside the alphabet counts
// as 0; a group cut short by the end gives only the bytes it fully holds.
// Each byte produced adds one to produced, which is not reset.
std::string base64Decode(const std::string& text, std::size_t count, std::size_t& produced);

}  // namespace fort
