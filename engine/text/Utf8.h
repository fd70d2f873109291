#pragma once

#include <string>
#include <vector>

namespace engine {

// The code points of a UTF-8 text. A malformed sequence (a stray continuation
// byte, a lead byte without its continuation bytes, an overlong form, a
// surrogate or a value past U+10FFFF) is skipped one byte at a time and counted.
std::vector<char32_t> decodeUtf8(const std::string& text, std::size_t* malformed = nullptr);

}  // namespace engine
