#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Base32 with the RFC 4648 alphabet and no padding, the form in which battle
// data and data packs travel.

// The buffer size EncodeBase32 needs for n bytes, terminating zero included.
std::size_t EncodeLengthBase32(std::size_t n);
// The number of bytes n characters decode to.
std::size_t DecodeLengthBase32(std::size_t n);

// Writes ceil(8n / 5) characters and a zero byte to out, which holds at least
// EncodeLengthBase32(n) bytes; returns out.
char* EncodeBase32(const std::uint8_t* data, std::size_t n, char* out);

// Zeroes the first DecodeLengthBase32(n) bytes of out, then decodes the text
// up to its zero byte into them: letters of either case and the digits 2 to 7
// count, every other character is skipped, bits of a last partial byte are
// dropped. Bytes beyond DecodeLengthBase32(n) are never written, however many
// valid characters the text holds.
void DecodeBase32(const char* text, std::size_t n, std::uint8_t* out);

// Whole-buffer forms of the two above.
std::string EncodeBase32(const std::vector<std::uint8_t>& data);
std::vector<std::uint8_t> DecodeBase32(const std::string& text);
