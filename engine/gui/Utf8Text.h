#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Character-wise views of UTF-8 texts typed into edit boxes. A character is
// one well-formed sequence (1 to 4 bytes, no overlong forms, no surrogates,
// nothing past U+10FFFF); any other byte is malformed.

// The byte length of the well-formed sequence at `pos`; 0 when the byte there
// is malformed or the sequence runs past the end of the text.
std::size_t utf8SequenceLength(const std::string& text, std::size_t pos);
// The text without its malformed bytes.
std::string utf8Sanitized(const std::string& text);
// The number of characters, malformed bytes not counted.
std::size_t utf8Length(const std::string& text);
// The longest start of a well-formed text holding at most `maxChars`
// characters; a sequence is never cut.
std::string utf8Prefix(const std::string& text, std::size_t maxChars);
// The text without its last character.
std::string utf8DropLast(const std::string& text);

}  // namespace engine
