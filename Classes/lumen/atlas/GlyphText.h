#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace lumen {

// The longest character the glyph-atlas labels take apart: a lead byte may
// announce up to 8 bytes, the character buffer holds 7.
constexpr std::size_t kMaxWordLen = 7;

// The length of the character at `at`: 1 for a byte below 128 and for a lone
// continuation byte, otherwise 1 plus the 1 bits below the lead byte's top
// bit; never past the end of the text, never more than kMaxWordLen. 0 at or
// past the end.
std::size_t getWordLen(const std::string& text, std::size_t at);

// Whether the bytes are exactly one well-formed UTF-8 character.
bool isWellFormedCharacter(const std::string& character);

// One element of a marked-up text: a character to draw in a colour, or a line break.
struct MarkupItem {
    enum class Kind { Character, LineBreak };

    Kind kind = Kind::Character;
    std::size_t offset = 0;  // into the text
    std::size_t length = 0;
    engine::Color3B color = engine::Color3B::white();
};

// The colour markup of the glyph-atlas labels: "#" and six hexadecimal digits
// colour what follows, "##" is one "#", a "#" that ends the text is dropped,
// a "#" with fewer than six bytes after it ends the text, any other "#" is
// dropped alone. Line feeds are line breaks.
std::vector<MarkupItem> parseMarkup(const std::string& text);

// A text with every "#" character doubled, so that the markup shows it as it
// is: for texts that other players wrote. Character boundaries stay where the
// label finds them, so no byte sequence can turn into markup.
std::string escapeMarkup(const std::string& text);

}  // namespace lumen
