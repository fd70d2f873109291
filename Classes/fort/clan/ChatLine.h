#pragma once

#include <cstddef>
#include <string>

namespace fort {

// What a clan chat line may hold: well-formed UTF-8 (a line that is not is
// refused whole, whoever wrote it), at most kMaxChatCharacters characters
// (a longer one is cut at a character boundary), the most the chat's entry
// takes.
namespace chat_line {

constexpr std::size_t kMaxChatCharacters = 36;

bool isWellFormed(const std::string& text);
// The text cut to kMaxChatCharacters characters; a well-formed text stays well-formed.
std::string bounded(const std::string& text);

}  // namespace chat_line

}  // namespace fort
