#pragma once

#include <cstddef>
#include <string>

namespace fort {

// What a clan chat line may hold: well-formed UTF-8 in its text and its
// writer's name (a line with either not so is refused whole, whoever wrote
// it), a text of at most kMaxChatCharacters characters, the most the chat's
// entry takes, and a name of at most kMaxNameCharacters, the most the
// creation form's name box takes (longer ones are cut at a character
// boundary).
namespace chat_line {

constexpr std::size_t kMaxChatCharacters = 36;
constexpr std::size_t kMaxNameCharacters = 16;

bool isWellFormed(const std::string& text);
// The text cut to kMaxChatCharacters characters; a well-formed text stays well-formed.
std::string bounded(const std::string& text);
// The writer's name cut to kMaxNameCharacters characters.
std::string boundedName(const std::string& name);

}  // namespace chat_line

}  // namespace fort
