#pragma once

#include <cstdint>
#include <string>

// The arithmetic of the rolling numbers of the text widgets: a shown number
// counts towards a target by a fifth of the gap per step.
namespace rolling {

// The integer a text starts with: optional blanks, an optional sign, then
// decimal digits up to the first other character; 0 when there are none.
// Values beyond 32 bits are held at the nearest limit.
std::int32_t leadingNumber(const std::string& text);

// The next number shown on the way from `shown` to `target`: the target
// itself once the gap is 5 or less, else one fifth of the gap (rounded down)
// nearer.
std::int32_t stepSnapping(std::int32_t shown, std::int32_t target);
// The same, but a gap of 5 or less closes by 1 per step.
std::int32_t stepByOne(std::int32_t shown, std::int32_t target);

}  // namespace rolling
