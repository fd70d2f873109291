#pragma once

#include <functional>
#include <string>

// The creation form's rules without a form: which names it accepts and what
// it says about the others.
namespace create_rules {

constexpr int kShortestName = 6;  // bytes: two Chinese characters
constexpr int kLongestName = 12;  // bytes: four Chinese characters
constexpr int kBoxCharacters = 16;

enum class Verdict {
    Accepted,
    WrongLength,    // fewer than 6 or more than 12 bytes
    ForbiddenWord,  // holds a word of the forbidden-word list
    DefaultName,    // the player's own default name, which would leave no HUD
};

// The tests in their order: length, forbidden words, the own default name
// ("uid_<uid>").
Verdict judge(const std::string& name, int uid, const std::function<bool(const std::string&)>& hasForbiddenWord);
// The message box's text for a refusal; "" for an accepted name.
const char* refusalText(Verdict verdict);

}  // namespace create_rules
